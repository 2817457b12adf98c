// The menus end to end, in the game executable, by touch only: from the
// start-up scene through the store (choosing a skin), level selection (a
// page forward and back) into "Level 3", whose ball then wears that skin;
// and the back key: to the main menu from a level, out of the game from there.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

using Json = nlohmann::json;

// Taps at 1280 x 720, in touch pixels (from the lower-left corner).
struct Tap { int frame; int x, y; const char* what; };
const Tap kToLevel3[] = {
    {10, 1122, 333, "Store (main menu)"},
    {20, 1072, 312, "next skin"},
    {30, 1072, 312, "next skin"},
    {40, 678, 170, "Select"},
    {50, 1142, 56, "Play (store)"},
    {60, 1088, 404, "next page"},
    {70, 192, 404, "previous page"},
    {80, 708, 584, "tile 3"},
};
constexpr const char* kChosenSkinMaterial = "SkinStars";   // the third entry of the catalogue

class MenuMainEndToEndTest : public ::testing::Test {
protected:
    // Runs the game from build index 0 with these taps (and extra replay lines); returns the dump.
    Json run(const std::string& extraLines, int frames) {
        const auto dir = testsupport::freshTempDir("run");
        std::ofstream replay(dir / "menus.replay");
        replay << "# pocketputt replay 1\n";
        for (const Tap& t : kToLevel3) replay << t.frame << " press 0 " << t.x << " " << t.y << " 2\n";
        replay << extraLines;
        replay.close();
        const std::string args = "--headless --replay \"" + (dir / "menus.replay").string() + "\" --dump \"" + (dir / "out.json").string() +
                                 "\" --prefs \"" + (dir / "prefs.sqlite").string() + "\" --frames " + std::to_string(frames);
        const int code = testsupport::runGame(args, dir / "output.txt");
        EXPECT_EQ(code, 0) << testsupport::readFile(dir / "output.txt");
        Json dump = Json::parse(testsupport::readFile(dir / "out.json"), nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << testsupport::readFile(dir / "output.txt");
        return dump;
    }
    static const Json* object(const Json& dump, const std::string& name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    static const Json* component(const Json& o, const std::string& type) {
        for (const Json& c : o["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
};

TEST_F(MenuMainEndToEndTest, TheSkinChosenInTheStoreIsOnTheBallOfTheLevelPickedInLevelSelection) {
    const Json dump = run("", 220);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"]["name"], "Level 3");
    const Json* ball = object(dump, "ball(Clone)");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ((*ball)["localScale"], Json::array({2.0, 2.0, 2.0}));
    const Json* look = component(*ball, "MeshRenderer");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ((*look)["fields"]["materials"][0]["name"], kChosenSkinMaterial);
    const Json* collider = component(*ball, "SphereCollider");
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR((*collider)["fields"]["radius"].get<double>(), 0.045, 1e-6);
    EXPECT_FALSE(dump["quit"].get<bool>());
}

TEST_F(MenuMainEndToEndTest, TheBackKeyLeadsFromALevelToTheMainMenuAndFromThereOutOfTheGame) {
    const Json inMenu = run("200 key escape down\n201 key escape up\n", 240);
    ASSERT_TRUE(inMenu.is_object());
    EXPECT_EQ(inMenu["scene"]["name"], "MainMenu");
    EXPECT_FALSE(inMenu["quit"].get<bool>());

    const Json out = run("200 key escape down\n201 key escape up\n240 key escape down\n241 key escape up\n", 300);
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(out["scene"]["name"], "MainMenu");
    EXPECT_TRUE(out["quit"].get<bool>());
}

}  // namespace
