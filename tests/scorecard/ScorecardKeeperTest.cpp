// The scorecard keeper: the card's arithmetic, the buttons of each screen and
// what they load, Escape, and the keeper outliving the loads. The build list
// is ten empty scenes, so only the keeper's own doing shows.
#include <fstream>

#include "engine/Lookups.h"
#include "engine/Scenes.h"
#include "scorecard/game.h"
#include "support/EngineFixture.h"

namespace {

using engine::GuiDrawCommand;
using engine::GuiDrawKind;

// Drives a keeper through the class-wide state of game: a test sets the menu, the hits and whether
// the ball is in the cup, runs a frame, then reads the draw list that frame left. The button and
// label helpers search that list, so a frame must have run before they are used. Scene 0 is the
// main menu and scenes 1 to 9 are the holes, so a hole's number is also its scene index.
class ScorecardKeeperTest : public testsupport::EngineFixture {
protected:
    ScorecardKeeperTest() {
        const auto dir = testsupport::freshTempDir("scorecard-keeper");
        std::filesystem::create_directories(dir / "scenes");
        std::vector<std::string> names;
        for (int i = 0; i <= 9; ++i) {
            names.push_back("Card " + std::to_string(i));
            std::ofstream(dir / "scenes" / (names.back() + ".json")) << R"({ "objects": [] })";
        }
        // The temporary root supplies the empty scenes, the other two the skin and the card
        // textures that keeper() loads.
        e.resources.setRoots({dir, POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        e.scenes.setBuildList("scorecard", names);
        e.loadSceneNow(0);
        // One canvas unit a pixel: the draw list reads in the layout's own numbers.
        e.app.screenWidth = 1024;
        e.app.screenHeight = 768;
        // These are class-wide and would otherwise carry over from a test run earlier in the same
        // process.
        game::isInHole = false;
        game::noOfHits = 0;
        game::menu = game::mainMenu;
        e.app.pointerLocked = false;
        e.app.pointerVisible = true;
    }

    // Entry 0 of the pars is a filler, so that hole n sits at index n: ten entries make nine
    // holes.
    game& keeper(std::vector<int> pars = {0, 3, 4, 3, 5, 4, 3, 4, 5, 3}) {
        engine::GameObject& o = e.objects.create("Keeper");
        // The object is inactive while its fields are filled in, so the keeper starts up with its
        // card complete; started with too few pars, it pads them and logs it.
        o.setActive(false);
        auto* k = o.addComponent<game>();
        k->noOfHoles = int(pars.size()) - 1;
        k->holes = pars;
        k->holesHits.assign(pars.size(), 0);
        k->holesTotal.assign(pars.size(), 0);
        k->minigolfSkin = e.resources.load<engine::GuiSkin>("Classic");
        k->scores9 = e.resources.load<engine::Texture>("ClassicCard");
        k->totalScoreTex = e.resources.load<engine::Texture>("ClassicTotal");
        o.setActive(true);
        return *k;
    }

    // The pointers lead into the engine's last draw list, so they are good only until another
    // frame replaces it.
    std::vector<const GuiDrawCommand*> drawn(GuiDrawKind kind, const std::string& style) const {
        std::vector<const GuiDrawCommand*> out;
        for (const GuiDrawCommand& c : e.lastGui())
            if (c.kind == kind && c.style == style) out.push_back(&c);
        return out;
    }
    bool hasButton(const std::string& style) const { return !drawn(GuiDrawKind::Button, style).empty(); }
    // The texts of one style's labels on the row at `y`, left to right, with their x.
    std::vector<std::pair<float, std::string>> row(const std::string& style, float y) const {
        std::vector<std::pair<float, std::string>> out;
        for (const GuiDrawCommand* c : drawn(GuiDrawKind::Label, style))
            if (c->rect.y == y) out.emplace_back(c->rect.x, c->text);
        return out;
    }
    void press(const std::string& style) {
        const auto buttons = drawn(GuiDrawKind::Button, style);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without the click.
        ASSERT_EQ(buttons.size(), 1u) << style;
        // Copied, as the click runs a frame and the list behind the pointer may be gone by then.
        const engine::Rect r = buttons.front()->rect;
        click({r.x + r.width / 2, r.y + r.height / 2});
    }
    // A hole played: its hits, the ball in the cup, the card drawn.
    void holeOut(int hits) {
        // The hits count for whichever hole curentHole names. All three values must be set before
        // the frame, since the keeper works out and draws the card in it.
        game::menu = game::gameMenu;
        game::noOfHits = hits;
        game::isInHole = true;
        frames(1);
    }
};

TEST_F(ScorecardKeeperTest, FourHolesAddUpOnTheCard) {
    game& k = keeper();
    const int hits[] = {3, 5, 2, 5};
    for (int hole = 1; hole <= 4; ++hole) {
        holeOut(hits[hole - 1]);
        // No button is pressed after the fourth hole, so the card with its four columns is still
        // the last thing drawn for the checks below.
        if (hole < 4) {
            press("nexthole");
            EXPECT_EQ(e.scenes.activeIndex(), hole + 1) << "the next hole is loaded";
            EXPECT_FALSE(game::isInHole);
            EXPECT_EQ(game::noOfHits, 0);
        }
    }
    using Row = std::vector<std::pair<float, std::string>>;
    EXPECT_EQ(row("par", 202), (Row{{235, "3"}, {299, "4"}, {363, "3"}, {427, "5"}}));
    EXPECT_EQ(row("hits", 251), (Row{{235, "3"}, {299, "5"}, {363, "2"}, {427, "5"}}));
    // Hits less par, hole by hole: 3-3, 5-4, 2-3 and 5-5 give 0, 1, -1 and 0, which add up to the
    // game total of 0.
    EXPECT_EQ(row("total", 300), (Row{{235, "0"}, {299, "1"}, {363, "-1"}, {427, "0"}}));
    EXPECT_EQ(row("gametotal", 300), (Row{{812, "0"}}));
    EXPECT_EQ(k.totalGameScore, 0);
    EXPECT_TRUE(hasButton("mainmenu"));
    EXPECT_TRUE(hasButton("nexthole"));
    EXPECT_FALSE(hasButton("finish"));
}

TEST_F(ScorecardKeeperTest, TheHoleDisplayShowsParHitsHoleAndScore) {
    game& k = keeper();
    k.curentHole = 4;
    game::menu = game::gameMenu;
    game::noOfHits = 7;
    frames(1);
    // Hole 4 is a par 5. The left column has the par above the 7 hits, the right one the hole's
    // number above its score, 7 - 5 = 2.
    EXPECT_EQ(row("score", 700), (std::vector<std::pair<float, std::string>>{{85, "5"}, {898, "4"}}));
    EXPECT_EQ(row("score", 731), (std::vector<std::pair<float, std::string>>{{85, "7"}, {898, "2"}}));
    EXPECT_TRUE(drawn(GuiDrawKind::Label, "par").empty()) << "no card while the hole is played";
}

TEST_F(ScorecardKeeperTest, TheLastHoleOffersOnlyFinish) {
    game& k = keeper();
    k.curentHole = 9;
    holeOut(4);
    EXPECT_TRUE(hasButton("finish"));
    EXPECT_FALSE(hasButton("mainmenu"));
    EXPECT_FALSE(hasButton("nexthole"));
    EXPECT_EQ(row("par", 202).size(), 9u) << "all nine columns";
    press("finish");
    EXPECT_EQ(game::menu, game::scoreMenu);
    // One more frame, so that the list holds the score screen whatever the pass that took the
    // click had drawn.
    frames(1);
    // Holes 1 to 8 were not played and count as 0, not as minus their par: taking the course's 34
    // from 4 hits would show -30.
    EXPECT_EQ(row("gametotal", 397), (std::vector<std::pair<float, std::string>>{{480, "1"}})) << "hole 9: 4 on a par 3";
    EXPECT_TRUE(hasButton("mainmenu"));
}

TEST_F(ScorecardKeeperTest, NextHoleOntoTheLastShowsFinishInTheSamePass) {
    game& k = keeper();
    k.curentHole = 8;
    holeOut(5);
    press("nexthole");
    EXPECT_EQ(k.curentHole, 9);
    // No frame is run after the press. The pass that takes the click must move curentHole from 8
    // to 9 before it decides on the finish button, or the button would come a frame late.
    EXPECT_TRUE(hasButton("finish")) << "drawn in the pass that pressed nexthole";
}

TEST_F(ScorecardKeeperTest, MainMenuStartsARoundAgain) {
    struct Case {
        const char* from;
        int menu;
    };
    for (const Case c : {Case{"the card", game::gameMenu}, Case{"the final total", game::scoreMenu}}) {
        SCOPED_TRACE(c.from);
        // The keeper survives scene loads, so the last case's one has to be removed by hand: two
        // keepers would draw two mainmenu buttons, and press() accepts exactly one.
        e.objects.clearAll();
        game& k = keeper();
        k.curentHole = 3;
        // Six hits on hole 3, a par 3, leave a total of 3, so that the reset to 0 has something to
        // clear.
        holeOut(6);
        game::menu = c.menu;
        // Drawing the card released the pointer. It is locked again so that the two pointer checks
        // at the end have something to show.
        e.app.lockPointer(true);
        frames(1);
        EXPECT_NE(k.totalGameScore, 0);
        press("mainmenu");
        EXPECT_EQ(e.scenes.activeIndex(), 0);
        EXPECT_EQ(game::menu, game::mainMenu);
        EXPECT_FALSE(game::isInHole);
        EXPECT_EQ(k.curentHole, 1);
        EXPECT_EQ(game::noOfHits, 0);
        EXPECT_EQ(k.totalGameScore, 0);
        EXPECT_FALSE(e.app.pointerLocked);
        EXPECT_TRUE(e.app.pointerVisible);
    }
}

TEST_F(ScorecardKeeperTest, StartGameLoadsTheHoleAndHoldsThePointerUntilTheCard) {
    game& k = keeper();
    frames(1);
    press("startgame");
    EXPECT_EQ(e.scenes.activeIndex(), 1);
    EXPECT_EQ(game::menu, game::gameMenu);
    EXPECT_TRUE(e.app.pointerLocked);
    EXPECT_FALSE(e.app.pointerVisible);
    holeOut(2);
    EXPECT_FALSE(e.app.pointerLocked) << "released for the card's buttons";
    EXPECT_TRUE(e.app.pointerVisible);
    EXPECT_TRUE(engine::find("Keeper")) << "the keeper outlives the loads";
    // The reference k is still good here because the keeper was not destroyed with the scene it
    // was made in.
    EXPECT_EQ(k.holesHits[1], 2);
}

TEST_F(ScorecardKeeperTest, HoleScoreFollowsTheHitsOnEveryScreen) {
    game& k = keeper();
    for (int screen : {game::mainMenu, game::gameMenu, game::scoreMenu}) {
        SCOPED_TRACE(screen);
        game::menu = screen;
        game::noOfHits = 6;
        frames(1);
        // The ball is not in the cup on these frames, so the score comes from the running hits, 6
        // - 3 = 3, and does not wait for the hole to end.
        EXPECT_EQ(k.holeTotalScore, 3) << "six on hole 1, a par 3";
    }
}

TEST_F(ScorecardKeeperTest, EscapeQuitsFromEveryScreen) {
    keeper();
    struct Case {
        int menu;
        bool inHole;
    };
    for (const Case c : {Case{game::mainMenu, false}, Case{game::gameMenu, false}, Case{game::gameMenu, true}, Case{game::scoreMenu, false}}) {
        // Menu and cup in one number, so that the two gameMenu cases can be told apart in a
        // failure: the last digit is 1 with the ball in the cup.
        SCOPED_TRACE(c.menu * 10 + c.inHole);
        // The case before this one ended with a quit request, which would fail the check after the
        // press.
        e.app.quitRequested = false;
        game::menu = c.menu;
        game::isInHole = c.inHole;
        // The frames are run by hand to put the key's press and its release in separate ones.
        e.input.beginFrame();
        e.input.setKey(engine::Key::Escape, true);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
        EXPECT_FALSE(e.app.quitRequested) << "on the release, not the press";
        e.input.beginFrame();
        e.input.setKey(engine::Key::Escape, false);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
        EXPECT_TRUE(e.app.quitRequested);
    }
}

TEST_F(ScorecardKeeperTest, ACardShorterThanTheCourseIsPaddedAndLogged) {
    engine::GameObject& o = e.objects.create("Short Keeper");
    o.setActive(false);
    auto* k = o.addComponent<game>();
    k->noOfHoles = 9;
    // Three entries where nine holes need ten; the hits and totals are left empty, to be brought
    // to the same size at start-up.
    k->holes = {0, 3, 4};
    o.setActive(true);
    EXPECT_TRUE(logContains("the missing pars are 0"));
    EXPECT_EQ(k->holes.size(), 10u);
    EXPECT_EQ(k->holesHits.size(), 10u);
    EXPECT_EQ(k->holesTotal.size(), 10u);
    k->curentHole = 9;
    holeOut(2);
    // Hole 9 has a padded par of 0, so its 2 hits count in full: 2 - 0 = 2.
    EXPECT_EQ(k->holesTotal[9], 2);
}

TEST_F(ScorecardKeeperTest, TheCanvasKeepsItsProportionsOnAnUprightScreen) {
    keeper();
    // Stretched along each axis on its own, the 1024 by 768 layout would shrink to 0.70 in width
    // and grow to 1.67 in height, and the card's proportions would no longer match its picture's.
    e.app.screenWidth = 720;
    e.app.screenHeight = 1280;
    holeOut(3);
    // Textures are looked up under an empty style name, and the first one drawn is taken as the
    // card.
    const auto card = drawn(GuiDrawKind::Texture, "");
    ASSERT_FALSE(card.empty());
    const engine::Rect r = card.front()->rect;
    ASSERT_TRUE(card.front()->picture);
    EXPECT_FLOAT_EQ(r.width / r.height, float(card.front()->picture->width) / float(card.front()->picture->height));
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 720);
}

}  // namespace
