/*
 * Classifies ground and scenes by exact, case-sensitive strings.
 */
#include "hole/SceneNames.h"

#include <charconv>

#include "engine/Object.h"

namespace scene {

bool isOutOfCourseGround(const engine::GameObject& o) {
    return o.name == objects::kOutOfCourseGround || o.tag == tags::kOutOfCourseGround;
}

int levels::levelNumber(std::string_view sceneName) {
    if (!sceneName.starts_with(kNamePrefix)) return 0;
    const std::string_view digits = sceneName.substr(kNamePrefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must fill the rest of the name: "Level 12" gives 12, while "Level 12b", "Level 0"
    // and an overflowing number give 0.
    return ec == std::errc() && end == digits.data() + digits.size() && n > 0 ? n : 0;
}

}  // namespace scene
