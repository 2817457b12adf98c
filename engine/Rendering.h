// What the renderer draws, as plain components that behaviours and tests can
// read and change: meshes with material slots, cameras, lights, the shadow
// projector, keyframed animation.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

class Objects;

class MeshFilter : public Component {
    ENGINE_CLASS(MeshFilter)
public:
    std::shared_ptr<Mesh> mesh;              // shared, not copied, when set from another object
    static void describe(ClassBuilder<MeshFilter>& c);
};

// Draws the object's mesh; slot i of `materials` colours submesh i.
class MeshRenderer : public Behaviour {
    ENGINE_CLASS(MeshRenderer)
public:
    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    bool receiveShadows = true;

    Material& material();                    // slot 0 (made when there is none)
    void setMaterial(const Material& m);     // slot 0
    static void describe(ClassBuilder<MeshRenderer>& c);
};

// The view is seen through one camera: the enabled camera, on an active
// object, with the highest `depth`; of cameras with the same depth, the one
// made first. A scene whose cameras all keep the default depth is seen
// through its first camera; the aim camera of a hole sets a higher depth than
// the scene's main camera, so the hole is seen through it once it exists.
class Camera : public Behaviour {
    ENGINE_CLASS(Camera)
public:
    float depth = 0;                         // the highest wins the view (above)
    float fieldOfView = 60;                  // vertical, degrees
    float nearClip = 0.1f, farClip = 500;    // world units
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1};
    bool orthographic = false;
    float orthographicSize = 5;              // half the view height, world units
    int cullingMask = -1;                    // layers drawn
    Mat4 projection(float aspect) const;
    Mat4 view() const;
    static void describe(ClassBuilder<Camera>& c);
};

// The camera the view is seen through (see Camera), or null when the scene has
// no enabled camera on an active object.
Camera* viewCamera(const Objects& objects);

// World to eye space for a camera or projector at this transform: its right()
// is screen right, its up() screen up, its forward() into the screen. The
// world is left-handed, so this view mirrors: triangles wound counter-clockwise
// seen from outside (the built-in meshes) appear clockwise on screen.
Mat4 viewMatrix(const Transform& t);

enum class LightType { Directional, Point };

class Light : public Behaviour {
    ENGINE_CLASS(Light)
public:
    std::string type = "directional";        // "directional" shines along its forward; "point" from its position (the field "lightType")
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float range = 10;                        // point lights: world units
    bool shadows = false;
    LightType lightType() const { return type == "point" ? LightType::Point : LightType::Directional; }
    static void describe(ClassBuilder<Light>& c);
};

// Projects a texture (the ball's shadow) down along its forward direction
// onto every object whose layer is not in `ignoreLayers`.
class Projector : public Behaviour {
    ENGINE_CLASS(Projector)
public:
    std::shared_ptr<Texture> texture;
    int ignoreLayers = 0;                    // a layer mask: bit n set skips layer n
    float orthographicSize = 0.1f;           // half the projected square, world units
    float nearClip = 0.01f, farClip = 5;
    float strength = 0.6f;                   // darkness 0..1
    bool receives(int layer) const { return (ignoreLayers & (1 << layer)) == 0; }
    static void describe(ClassBuilder<Projector>& c);
};

// One key of a transform loop; values left out keep the object's own.
struct AnimationKey {
    float time = 0;                          // seconds into the clip
    std::vector<float> position;             // [x, y, z] local, or empty
    std::vector<float> rotation;             // [x, y, z] degrees, local, or empty
    std::vector<float> scale;                // [x, y, z] local, or empty
    static void describe(StructBuilder<AnimationKey>& b);
};

struct AnimationClip {
    std::string name;
    float length = 1;                        // seconds
    std::vector<AnimationKey> keys;
    static void describe(StructBuilder<AnimationClip>& b);
};

// Plays named keyframed clips on its object's local transform.
class Animation : public Behaviour {
    ENGINE_CLASS(Animation)
public:
    std::vector<AnimationClip> clips;
    std::string clip;                        // the default clip
    std::string wrapMode = "loop";           // "loop" or "once"
    bool playAutomatically = false;

    bool Play();                             // the default clip
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return !playing_.empty(); }
    const std::string& playingClip() const { return playing_; }

    void Awake() override;
    void Update() override;
    static void describe(ClassBuilder<Animation>& c);

private:
    const AnimationClip* findClip(const std::string& name) const;
    std::string playing_;
    float clock_ = 0;
    Vec3 basePosition_{0}, baseScale_{1};
    Quat baseRotation_{1, 0, 0, 0};
    bool baseTaken_ = false;
};

}  // namespace engine
