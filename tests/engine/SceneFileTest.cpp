// Scene files and templates: what they build, and how a bad file is reported.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Probe.h"
#include "engine/SceneFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test gets its own asset folder and drives the engine through load(), which turns the
// outcome into a string. A good file gives "", a bad one the message to be searched, so one helper
// serves both kinds of test.
class SceneFileTest : public testsupport::EngineFixture {
protected:
    SceneFileTest() {
        dir = testsupport::freshTempDir("assets");
        // The folders must exist before write() is called, because an ofstream does not create
        // missing directories: it would fail to open and drop the text without a word. Tests that
        // need a further folder, such as games, make it themselves.
        for (const char* d : {"scenes", "templates", "textures"}) std::filesystem::create_directories(dir / d);
        // The test's folder is a root for resources, which is how a template written by
        // write("templates/ok.json", ...) is found under the bare name "ok".
        e.resources.setRoots({dir, POCKETPUTT_GENERATED_DIR});
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the next line reads it. Opening truncates, so a loop can write the
    // same path again for each case.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Loads a scene file; returns the error text ("" on success).
    std::string load(const std::string& text) {
        write("scenes/Test.json", text);
        // The one entry must match the name of the file just written. Index 0 below then picks it,
        // and errors are expected to name Test.json.
        e.scenes.setBuildList("t", {"Test"});
        // The error text is asked for only after a failed load, so text from an earlier failure
        // cannot make a good load look bad.
        return e.loadSceneNow(0) ? "" : e.lastLoadError();
    }
    std::filesystem::path dir;
};

TEST_F(SceneFileTest, BuildsObjectsHierarchyComponentsAndReferences) {
    write("templates/ball.json", R"({"name":"ball","tag":"ball","components":[{"type":"Probe","count":3}]})");
    // The target "Start/Flag" is a path to a child that stands later in the file than the
    // component holding it, and that child is inactive. The reference must resolve in spite of
    // both. The second object has no name, so it depends on the template for one.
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
    // A turn of 90 degrees about y carries forward from +z to +x: x = sin 90 = 1. The tolerance
    // covers float rounding in the conversion from angles.
    EXPECT_NEAR(start->transform().forward().x, 1, 1e-5);
    // An object placed by a scene file keeps the template's plain name, here "ball". The "(Clone)"
    // ending appears when code calls instantiate(), as the Music test below shows.
    GameObject* ball = find("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag, "ball");
    // The count of 3 comes from the template and the position below from the scene's entry, so the
    // two sources are combined in one object.
    EXPECT_EQ(ball->getComponent<testsupport::Probe>()->count, 3);
    EXPECT_EQ(ball->transform().position(), Vec3(0, 1, 0));
}

// One row of the table of bad files. The label serves twice: it is printed when a check fails, and
// the name of the test case is made from it.
struct BadFile {
    const char* what;
    const char* scene;
    std::vector<std::string> mentions;  // the error must name each of these
    // The default lets a row stop after its mentions when the scene needs no other file.
    std::vector<std::pair<std::string, std::string>> files = {};  // further files the scene uses: path, text
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
    // failure would show the struct as raw bytes.
    friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }
};

// The fixture already brings in testing::Test, so the parameter is added through
// WithParamInterface. TestWithParam would add a second Test base and make the class ambiguous.
class BadSceneFiles : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFiles, GiveOneClearErrorAndNoCrash) {
    const BadFile& bad = GetParam();
    // Templates go to disk before load(), which reads the scene and whatever it refers to straight
    // away.
    for (const auto& [path, text] : bad.files) write(path, text);
    const std::string error = load(bad.scene);
    ASSERT_FALSE(error.empty()) << bad.what;
    // Each mention is a plain substring and may stand anywhere in the message. Names are mostly
    // given with their quotes, as in "\"A\"", so that a stray capital A elsewhere does not count
    // as naming the object.
    for (const std::string& m : bad.mentions) EXPECT_NE(error.find(m), std::string::npos) << bad.what << ": " << error;
    // Exactly one: a fault found deep in a component must not be logged again by the object or the
    // scene around it.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(e.objects.all().empty()) << "a half-built scene is not left behind";
}

// Many numbers sit just past a limit. A float ends near 3.4e38, so 1e39 fits a double but not a
// float, while 1e400 fits neither and is reported by line, not by object. In [3e38,3e38,0,0] each
// part fits, but the length, about 4.2e38, does not. The layer 4294967297 is 2^32 + 1, which cut
// to 32 bits would become 1, a valid layer. 18446744073709551617 is 2^64 + 1 and would do the same
// in 64 bits.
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
        BadFile{"not a scene", R"([1,2,3])", {"Test.json"}},
        // Values of the wrong kind or size where a number is read.
        BadFile{"quaternion with a string", R"({"objects":[{"name":"A","rotation":[0,0,0,"w"]}]})", {"Test.json", "\"A\"", "\"rotation\""}},
        BadFile{"rotation of two numbers", R"({"objects":[{"name":"A","rotation":[0,90]}]})", {"\"A\"", "\"rotation\"", "[x, y, z]"}},
        BadFile{"rotation of five numbers", R"({"objects":[{"name":"A","rotation":[0,0,0,1,0]}]})", {"\"A\"", "\"rotation\""}},
        BadFile{"quaternion of length zero", R"({"objects":[{"name":"A","rotation":[0,0,0,0]}]})", {"\"A\"", "\"rotation\"", "length"}},
        BadFile{"quaternion too long for a float", R"({"objects":[{"name":"A","rotation":[3e38,3e38,0,0]}]})", {"\"A\"", "\"rotation\""}},
        BadFile{"rotation as a string", R"({"objects":[{"name":"A","rotation":"up"}]})", {"\"A\"", "\"rotation\""}},
        BadFile{"number too large for a float", R"({"objects":[{"name":"A","position":[1e39,0,0]}]})", {"\"A\"", "\"position\""}},
        BadFile{"number too large for a double", R"({"objects":[{"name":"A",
            "position":[1e400,0,0]}]})", {"Test.json", "line 2", "1e400"}},
        BadFile{"behaviour value too large for a float", R"({"objects":[{"name":"A","components":[{"type":"Probe","speed":-1e300}]}]})",
                {"\"A\"", "\"Probe\"", "\"speed\""}},
        BadFile{"behaviour value too large for an int", R"({"objects":[{"name":"A","components":[{"type":"Probe","count":18446744073709551615}]}]})",
                {"\"A\"", "\"Probe\"", "\"count\""}},
        BadFile{"scale as a string", R"({"objects":[{"name":"A","scale":"big"}]})", {"\"A\"", "\"scale\""}},
        BadFile{"uniform scale too large", R"({"objects":[{"name":"A","scale":1e39}]})", {"\"A\"", "\"scale\""}},
        // A layer that overflows an int must not wrap round into 0..31.
        BadFile{"layer of eleven digits", R"({"objects":[{"name":"A","layer":99999999999}]})", {"\"A\"", "\"layer\""}},
        BadFile{"layer that wraps to 1", R"({"objects":[{"name":"A","layer":4294967297}]})", {"\"A\"", "\"layer\""}},
        BadFile{"layer beyond any integer", R"({"objects":[{"name":"A","layer":18446744073709551617}]})", {"\"A\"", "\"layer\""}},
        BadFile{"layer in exponent form", R"({"objects":[{"name":"A","layer":1e20}]})", {"\"A\"", "\"layer\""}},
        BadFile{"negative layer", R"({"objects":[{"name":"A","layer":-1}]})", {"\"A\"", "\"layer\""}},
        // The object's own values are read as strictly as a behaviour's.
        BadFile{"name as a number", R"({"objects":[{"name":5}]})", {"Test.json", "\"name\"", "string"}},
        BadFile{"tag as a number", R"({"objects":[{"name":"A","tag":5}]})", {"\"A\"", "\"tag\"", "string"}},
        BadFile{"active as a string", R"({"objects":[{"name":"A","active":"yes"}]})", {"\"A\"", "\"active\"", "true or false"}},
        BadFile{"enabled as a number", R"({"objects":[{"name":"A","components":[{"type":"Probe","enabled":1}]}]})",
                {"\"A\"", "\"Probe\"", "\"enabled\""}},
        BadFile{"template as a number", R"({"objects":[{"template":7}]})", {"Test.json", "\"template\""}},
        BadFile{"children as an object", R"({"objects":[{"name":"A","children":{"name":"B"}}]})", {"\"A\"", "\"children\""}},
        // A template's own faults name the template's file.
        BadFile{"template with a quaternion with a string", R"({"objects":[{"template":"broken"}]})", {"broken.json", "\"Broken\"", "\"rotation\""},
                {{"templates/broken.json", R"({"name":"Broken","rotation":[0,0,0,"w"]})"}}},
        BadFile{"template with a layer that overflows", R"({"objects":[{"template":"broken","position":[0,1,0]}]})",
                {"broken.json", "\"layer\""}, {{"templates/broken.json", R"({"name":"Broken","layer":99999999999})"}}},
        BadFile{"template that is not an object", R"({"objects":[{"template":"broken"}]})", {"broken.json", "template"},
                {{"templates/broken.json", R"([1, 2])"}}},
        BadFile{"template with a syntax error", R"({"objects":[{"template":"broken"}]})", {"broken.json", "line 2", "parse error"},
                {{"templates/broken.json", "{\"name\":\"Broken\",\n  \"tag\": }"}}},
        BadFile{"material with a bad colour", R"({"objects":[{"name":"A","components":[{"type":"MeshRenderer","materials":[{"color":"#zz0000"}]}]}]})",
                {"\"A\"", "\"MeshRenderer\"", "\"materials\"", "color"}}),
    [](const auto& testInfo) {
        // GoogleTest accepts letters, digits and underscores in a case name, so "layer that wraps
        // to 1" becomes "layer_that_wraps_to_1". Names must also be unique: two labels that differ
        // just in punctuation would collide when the suite is registered.
        std::string n = testInfo.param.what;
        // The cast matters because isalnum is undefined for a negative char, which a byte above
        // 127 is where char is signed.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Gives an empty string for zero or fewer times.
std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// Files made to exhaust the reader (a careless generator or a hostile mod):
// each is refused with one error naming the limit, never a stack overflow,
// an abort or minutes of parsing.
TEST_F(SceneFileTest, FilesBeyondTheReadersLimitsAreRefusedWithTheLimitNamed) {
    // The object is left open after its name, so each added key can begin with a comma and the
    // last needs none after it. All the keys are unknown, yet the error is expected to name the
    // first, "k0", and stop there.
    std::string manyKeys = R"({"objects":[{"name":"A")";
    for (int i = 0; i < 160000; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    manyKeys += "}]}";
    // The template case is shallow as a file but contains itself: each round adds Deep, B and C,
    // so the eleventh round covers levels 31 to 33 and passes the limit of 32 objects. In the
    // UTF-8 case 0xc3 opens a two-byte sequence that 0x28 cannot continue, and the error must show
    // it as the escape \xc3. In the last case the name alone is kMaxJsonBytes long, so the text
    // around it takes the file over the limit.
    const struct {
        const char* what;
        std::string scene;
        std::string mention;
        std::pair<std::string, std::string> file = {};  // a further file the scene uses, which the error then names
    } cases[] = {
        {"10,000 nested objects", R"({"objects":[)" + repeated(R"({"name":"N","children":[)", 10000) + repeated("]}", 10000) + "]}",
         "nest more than 64 levels"},
        {"100,000 nested lists", R"({"objects":[{"name":"A","position":)" + repeated("[", 100000) + repeated("]", 100000) + "}]}",
         "nest more than 64 levels"},
        {"a template under its own children", R"({"objects":[{"template":"Deep"}]})", "objects nest more than 32 levels",
         {"templates/Deep.json", R"({"name":"Deep","children":[{"name":"B","children":[{"name":"C","children":[{"template":"Deep"}]}]}]})"}},
        {"160,000 keys in one object", manyKeys, "unknown object value \"k0\""},
        {"bytes that are not UTF-8", "{\"objects\": [\xc3\x28\xff]}", "\\xc3"},
        {"a file over the size limit", R"({"objects":[{"name":")" + std::string(kMaxJsonBytes, 'x') + R"("}]})", "MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, errorCount() below would also count the errors of the earlier cases.
        engine::log::clear();
        // An empty path marks a case that needs no further file.
        if (!c.file.first.empty()) write(c.file.first, c.file.second);
        const std::string error = load(c.scene);
        // A fault inside a further file is reported under that file's name without its folder:
        // "templates/Deep.json" is expected as "Deep.json".
        const std::string where = c.file.first.empty() ? "Test.json" : std::filesystem::path(c.file.first).filename().string();
        // rfind with position 0 tries the start of the text alone, so this is a test for a prefix.
        // The output is cut to 300 characters because an error that quoted its input could be
        // huge.
        EXPECT_EQ(error.rfind(where + ": ", 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(c.mention), std::string::npos) << error.substr(0, 300);
        // printable() leaving the text unchanged shows that bad bytes from the file were already
        // escaped when the message was made.
        EXPECT_EQ(engine::log::printable(error), error) << "valid UTF-8 for the log and the dump";
        EXPECT_EQ(errorCount(), 1);
        EXPECT_TRUE(e.objects.all().empty());
    }
}

// Nesting up to the limits still builds: the limits sit well above our deepest files.
TEST_F(SceneFileTest, DeepButNotTooDeepFilesBuild) {
    // This is the deepest that fits. The outer object and its list take 2 levels and each of the
    // 31 objects takes 2 more, its braces and its children list: 2 + 2 * 31 = 64. One more object
    // would make 66 and be refused.
    ASSERT_EQ(load(R"({"objects":[)" + repeated(R"({"name":"N","children":[)", 31) + repeated("]}", 31) + "]}"), "");
    // Children count as objects in their own right, and sharing the name "N" does not merge them.
    EXPECT_EQ(e.objects.all().size(), 31u);
}

TEST_F(SceneFileTest, ResourceNamesNeverReachOutsideTheAssetsFolders) {
    const auto outside = testsupport::freshTempDir("outside");
    std::ofstream(outside / "secret.json") << R"({"name":"secret"})";
    // The link has a plain name, lies in the templates folder and leads to a well-formed template,
    // so the place it leads to is the one reason left to refuse it.
    std::filesystem::create_symlink(outside / "secret.json", dir / "templates" / "linked.json");
    for (const char* name : {"../outside/secret", "a/b", "/etc/passwd", "..", "", ".hidden", "linked"})
        EXPECT_EQ(e.resources.load<Template>(name), nullptr) << name;
    // The counterpart to the refusals: an ordinary name does load, so the nulls above do not come
    // from a folder that is never searched.
    write("templates/ok.json", R"({"name":"ok"})");
    EXPECT_NE(e.resources.load<Template>("ok"), nullptr);
}

TEST_F(SceneFileTest, TemplatesCloneUnderTheirNameWithClone) {
    write("templates/Music.json", R"({"name":"Music","components":[{"type":"Probe","count":2}]})");
    auto t = e.resources.load<Template>("Music");
    ASSERT_NE(t, nullptr);
    GameObject* m = instantiate(*t, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(m, nullptr);
    // Code that looks for the clone by name must include the ending, since "Music" is no longer
    // its full name.
    EXPECT_EQ(m->name, "Music(Clone)");
    EXPECT_EQ(m->getComponent<testsupport::Probe>()->count, 2);
}

TEST_F(SceneFileTest, ATemplateWithABadValueClonesToNothingWithOneError) {
    write("templates/Tilted.json", R"({"name":"Tilted","rotation":[0,0,0,"w"]})");
    auto t = e.resources.load<Template>("Tilted");
    ASSERT_NE(t, nullptr) << "parsed here, checked when it is built";
    // The failure comes back as null and the reason goes to the log, so a caller has to test the
    // pointer before using it.
    EXPECT_EQ(instantiate(*t), nullptr);
    EXPECT_EQ(errorCount(), 1);
    // The log may be empty when this check fails, and back() on an empty list is undefined, hence
    // the test before the last entry is printed.
    EXPECT_TRUE(logContains("Tilted.json: object \"Tilted\", field \"rotation\"")) << (engine::log::lines().empty() ? "" : engine::log::lines().back().text);
    EXPECT_TRUE(e.objects.all().empty());
}

// The game run as a player would: a bad file ends it with a message and an
// exit code, never with an exception that nothing catches (a signal).
TEST_F(SceneFileTest, BadStartupFilesEndTheGameCleanly) {
    // The fixture does not make this folder, and write() needs it for the build list.
    std::filesystem::create_directories(dir / "games");
    // The first three rows have a good build list and a fault in the scene; the last two have a
    // good scene and a fault in the build list. The message must open with whichever file is to
    // blame. A wrong value is placed by object and field, while text that cannot be parsed is
    // placed by line and column.
    const struct {
        const char* buildList;
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"scenes":["Bad"]})", R"({"objects":[{"name":"Hole","rotation":[0,0,0,"w"]}]})", "Bad.json: object \"Hole\", field \"rotation\""},
        {R"({"scenes":["Bad"]})", R"({"objects":[{"name":"Hole","layer":99999999999}]})", "Bad.json: object \"Hole\", field \"layer\""},
        {R"({"scenes":["Bad"]})", R"({"objects":[{"name":"Hole","position":[1e400,0,0]}]})", "Bad.json: line 1, column"},
        {R"({"scenes":"Bad"})", R"({"objects":[]})", "default.json: scenes: expected a list"},
        {R"({"scenes":["Bad",]})", R"({"objects":[]})", "default.json: line 1, column"},
    };
    for (const auto& c : cases) {
        write("games/default.json", c.buildList);
        write("scenes/Bad.json", c.scene);
        const auto out = dir / "out.txt";
        // The game runs as a process of its own, so a crash there becomes an exit code here and
        // does not end the tests. Its preferences go into the test's folder, and the paths are
        // quoted in case they contain spaces.
        const int code = testsupport::runGame("--headless --frames 5 --prefs \"" + (dir / "p.sqlite").string() + "\" --assets \"" + dir.string() + "\"", out);
        const std::string text = testsupport::readFile(out);
        EXPECT_GT(code, 0) << c.message << "\n" << text;
        // By the shell's convention a process killed by a signal gives 128 plus the signal's
        // number. An exception that nothing catches calls abort, which gives 128 + 6 = 134.
        EXPECT_LT(code, 128) << "ended by a signal: " << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // The C++ runtime's own message for an uncaught exception contains this word, so it must
        // not appear even when the exit code looks right.
        EXPECT_EQ(text.find("terminate"), std::string::npos) << text;
    }
}

TEST_F(SceneFileTest, AStartupFileErrorEndsTheGameWithOneClearLine) {
    // The class name is misspelt on purpose. The message has to repeat it as written, so that it
    // can be found in the file.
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
// The "missing texture" row above uses this class by its name in the JSON text.
class ImageProbe : public engine::Behaviour {
    ENGINE_CLASS(ImageProbe)
public:
    std::shared_ptr<engine::Texture> picture;
    // Ties the JSON key "picture" to the member. A key that is not described here would be
    // reported as an unknown field, before any texture was looked for.
    static void describe(engine::ClassBuilder<ImageProbe>& c) { c.field("picture", &ImageProbe::picture); }
    void Awake() override {}
};
// Makes the class known by name to scene files. Without it the row would end in an unknown
// behaviour and its error would not mention "picture".
ENGINE_REGISTER(ImageProbe)
}  // namespace testsupport
