// The free functions behaviours call for the engine's services and lookups.
// They resolve through the running engine; engine code goes through the
// owner of the object at hand instead.
#include "engine/Lookups.h"

#include "engine/Engine.h"

namespace engine {

Time& time() { return Engine::current().time; }
Input& input() { return Engine::current().input; }
Gui& gui() { return Engine::current().gui; }
Audio& audio() { return Engine::current().audio; }
Resources& resources() { return Engine::current().resources; }
Tasks& tasks() { return Engine::current().tasks; }
Scenes& scenes() { return Engine::current().scenes; }
PhysicsWorld& physics() { return Engine::current().physics; }
App& app() { return Engine::current().app; }
Prefs& prefs() { return Engine::current().prefs; }
Objects& objects() { return Engine::current().objects; }

GameObject* find(std::string_view name) { return objects().find(name); }
GameObject* findWithTag(std::string_view tag) { return objects().findWithTag(tag); }
std::vector<GameObject*> findAllWithTag(std::string_view tag) { return objects().findAllWithTag(tag); }

void destroy(GameObject& o) { o.objects().destroy(o); }
void destroy(Component& c) { c.objects().destroy(c); }
void dontDestroyOnLoad(GameObject& o) { o.objects().markSurvivesLoads(o); }

}  // namespace engine
