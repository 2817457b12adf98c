// Scene files and templates: what they build, and how a bad file is reported.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Lookups.h"
#include "engine/Probe.h"
#include "engine/SceneFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneFileTest : public testsupport::EngineFixture {
protected:
    SceneFileTest() {
        dir = testsupport::freshTempDir("assets");
        for (const char* d : {"scenes", "templates", "textures"}) std::filesystem::create_directories(dir / d);
        e.resources.setRoots({dir, POCKETPUTT_GENERATED_DIR});
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Loads a scene file; returns the error text ("" on success).
    std::string load(const std::string& text) {
        write("scenes/Test.json", text);
        e.scenes.setBuildList("t", {"Test"});
        return e.loadSceneNow(0) ? "" : e.lastLoadError();
    }
    std::filesystem::path dir;
};

TEST_F(SceneFileTest, BuildsObjectsHierarchyComponentsAndReferences) {
    write("templates/ball.json", R"({"name":"ball","tag":"ball","components":[{"type":"Probe","count":3}]})");
    ASSERT_EQ(load(R"(// comments are allowed
    {"objects":[
      {"name":"Start","position":[3,0,-2],"rotation":[0,90,0],"layer":4,
       "components":[{"type":"Probe","label":"marker","speed":1.5,"target":"Start/Flag","points":[[1,2,3]]}],
       "children":[{"name":"Flag","tag":"flag","active":false}]},
      {"template":"ball","position":[0,1,0]}
    ]})"), "");
    GameObject* start = find("Start");
    ASSERT_NE(start, nullptr);
    auto* p = start->getComponent<testsupport::Probe>();
    EXPECT_EQ(p->label, "marker");
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->name, "Flag");
    EXPECT_FALSE(p->target->activeSelf());
    EXPECT_EQ(p->points, (std::vector<Vec3>{{1, 2, 3}}));
    EXPECT_EQ(start->layer, 4);
    EXPECT_NEAR(start->transform().forward().x, 1, 1e-5);
    GameObject* ball = find("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag, "ball");
    EXPECT_EQ(ball->getComponent<testsupport::Probe>()->count, 3);
    EXPECT_EQ(ball->transform().position(), Vec3(0, 1, 0));
}

struct BadFile {
    const char* what;
    const char* scene;
    std::vector<std::string> mentions;  // the error must name each of these
    friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }
};

class BadSceneFiles : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFiles, GiveOneClearErrorAndNoCrash) {
    const BadFile& bad = GetParam();
    const std::string error = load(bad.scene);
    ASSERT_FALSE(error.empty()) << bad.what;
    for (const std::string& m : bad.mentions) EXPECT_NE(error.find(m), std::string::npos) << bad.what << ": " << error;
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(e.objects.all().empty()) << "a half-built scene is not left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneFiles,
    ::testing::Values(
        BadFile{"syntax", R"({"objects":[{"name":"A",}]})", {"Test.json", "parse error"}},
        BadFile{"unknown behaviour", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", {"Test.json", "\"A\"", "Nope"}},
        BadFile{"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Probe","cuont":1}]}]})",
                {"Test.json", "\"A\"", "\"Probe\"", "\"cuont\""}},
        BadFile{"wrong type", R"({"objects":[{"name":"A","components":[{"type":"Probe","count":"three"}]}]})",
                {"Test.json", "\"A\"", "\"Probe\"", "\"count\"", "whole number"}},
        BadFile{"non-finite value", R"({"objects":[{"name":"A","components":[{"type":"Probe","points":[[1,2]]}]}]})",
                {"\"points\"", "[x, y, z]"}},
        BadFile{"missing template", R"({"objects":[{"template":"ghost"}]})", {"Test.json", "ghost"}},
        BadFile{"missing reference", R"({"objects":[{"name":"A","components":[{"type":"Probe","target":"B"}]}]})",
                {"\"A\"", "\"target\"", "\"B\""}},
        BadFile{"missing texture", R"({"objects":[{"name":"A","components":[{"type":"ImageProbe","picture":"NoSuchPicture"}]}]})", {"\"picture\"", "NoSuchPicture"}},
        BadFile{"bad layer", R"({"objects":[{"name":"A","layer":40}]})", {"\"A\"", "layer"}},
        BadFile{"unknown object key", R"({"objects":[{"name":"A","colour":1}]})", {"\"A\"", "colour"}},
        BadFile{"not a scene", R"([1,2,3])", {"Test.json"}}),
    [](const auto& testInfo) {
        std::string n = testInfo.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(SceneFileTest, ResourceNamesNeverReachOutsideTheAssetsFolders) {
    const auto outside = testsupport::freshTempDir("outside");
    std::ofstream(outside / "secret.json") << R"({"name":"secret"})";
    std::filesystem::create_symlink(outside / "secret.json", dir / "templates" / "linked.json");
    for (const char* name : {"../outside/secret", "a/b", "/etc/passwd", "..", "", ".hidden", "linked"})
        EXPECT_EQ(e.resources.load<Template>(name), nullptr) << name;
    write("templates/ok.json", R"({"name":"ok"})");
    EXPECT_NE(e.resources.load<Template>("ok"), nullptr);
}

TEST_F(SceneFileTest, TemplatesCloneUnderTheirNameWithClone) {
    write("templates/Music.json", R"({"name":"Music","components":[{"type":"Probe","count":2}]})");
    auto t = e.resources.load<Template>("Music");
    ASSERT_NE(t, nullptr);
    GameObject* m = instantiate(*t, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Music(Clone)");
    EXPECT_EQ(m->getComponent<testsupport::Probe>()->count, 2);
}

TEST_F(SceneFileTest, AStartupFileErrorEndsTheGameWithOneClearLine) {
    write("scenes/Broken.json", R"({"objects":[{"name":"Hole","components":[{"type":"GolfGameManagr"}]}]})");
    std::filesystem::create_directories(dir / "games");
    write("games/default.json", R"({"scenes":["Broken"]})");
    const auto out = dir / "out.txt";
    const int code = testsupport::runGame("--headless --frames 5 --prefs \"" + (dir / "p.sqlite").string() + "\" --assets \"" + dir.string() + "\"", out);
    const std::string text = testsupport::readFile(out);
    EXPECT_NE(code, 0);
    EXPECT_NE(text.find("Broken.json: object \"Hole\", behaviour \"GolfGameManagr\": unknown behaviour"), std::string::npos) << text;
}

}  // namespace

// A behaviour with a texture field, for the missing-resource case.
namespace testsupport {
class ImageProbe : public engine::Behaviour {
    ENGINE_CLASS(ImageProbe)
public:
    std::shared_ptr<engine::Texture> picture;
    static void describe(engine::ClassBuilder<ImageProbe>& c) { c.field("picture", &ImageProbe::picture); }
    void Awake() override {}
};
ENGINE_REGISTER(ImageProbe)
}  // namespace testsupport
