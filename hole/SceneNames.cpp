#include "hole/SceneNames.h"

#include "engine/Object.h"

namespace scene {

bool isOutOfCourseGround(const engine::GameObject& o) {
    return o.name == objects::kOutOfCourseGround || o.tag == tags::kOutOfCourseGround;
}

}  // namespace scene
