// The scene contract's one rule that is more than a name: what counts as
// out-of-course ground, for the ball's put-back and the aim pivot's shadow.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "hole/SceneNames.h"
#include "support/EngineFixture.h"

namespace {

class SceneNamesTest : public testsupport::EngineFixture {};

TEST_F(SceneNamesTest, OutOfCourseGroundIsTheExactNameTerrainOrTheExactTagTerrain) {
    struct Case {
        const char* name;
        const char* tag;
        bool outOfCourse;
    };
    const Case cases[] = {
        {"Terrain", "Untagged", true},
        {"Rough", "terrain", true},
        {"Terrain", "terrain", true},
        {"Fairway", "Untagged", false},
        {"terrain", "Untagged", false},     // names and tags are case-sensitive
        {"Rough", "Terrain", false},
        {"Terrain (1)", "Untagged", false}, // the whole name must match
        {"Rough", "terrain ", false},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = e.objects.create(c.name);
        o.tag = c.tag;
        EXPECT_EQ(scene::isOutOfCourseGround(o), c.outOfCourse) << "name \"" << c.name << "\", tag \"" << c.tag << "\"";
    }
}

}  // namespace
