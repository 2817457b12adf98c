// The data files besides scenes (materials, meshes, GUI skins, build lists)
// and the JSON reading they share: a bad file gives one error naming the file
// and what in it is wrong, and nothing half-read is kept.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Gui.h"
#include "engine/JsonFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks the readers of data files by writing small files into a temporary assets folder and
// loading them as the engine would. The fixture makes that folder the first resource root, so a
// file must be written before the load that asks for it. Some tests call the JSON reader directly;
// the bad files are rows of BadData tables, which one parameterised test writes, loads twice and
// compares with the expected words. The last test loads a good file of each kind through the same
// calls.
class DataFilesTest : public testsupport::EngineFixture {
protected:
    DataFilesTest() {
        dir = testsupport::freshTempDir("assets");
        // The folders must exist before write is used: an ofstream creates a file but not its
        // parent folder, and it fails without a word.
        for (const char* d : {"materials", "meshes", "skins", "games", "textures"}) std::filesystem::create_directories(dir / d);
        e.resources.setRoots({dir, POCKETPUTT_GENERATED_DIR});
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before a load follows. Writing the same name again replaces the old text.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
};

TEST_F(DataFilesTest, ParseErrorsNameTheFileLineAndColumn) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"{\"a\": 1,}", "line 1, column 9"},
        {"// a comment\n{\n  \"a\": [1,\n  2 x]\n}", "line 4, column 5"},
        {"{\n  /* never closed", "line 2, column"},
        {"", "line 1, column 1"},
        {"{\"a\":\n\n   1e400}", "line 3, column 4"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseJson(c.text, "Some.json", error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // the file name as a prefix, where find would accept it anywhere.
        EXPECT_EQ(error.rfind("Some.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    const auto j = parseJson("// comments are allowed\n{\"a\": /* here too */ 1}", "Good.json", error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ((*j)["a"], 1);
    EXPECT_FALSE(readJsonFile(dir / "missing.json", error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// The reader finds keys through an index once an object is large; either
// way an object keeps its keys in the order written, and a repeated key its
// first place and its last value.
TEST_F(DataFilesTest, ObjectsKeepKeyOrderAndTheLastValueOfARepeatedKey) {
    for (const int keys : {3, 40, 5000}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        // Each pair ends in a comma, so the repeated "k1" can follow and close the object. With 3
        // keys the text holds k0, k1, k2 and k1 again: the size must stay 3, the order k0, k1, k2,
        // and k1 must read "again". At least 3 keys are needed, since with 2 the last key would be
        // k1 itself and the final check would fail.
        for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        text += "\"k1\": \"again\"}";
        std::string error;
        const auto j = parseJson(text, "Keys.json", error);
        ASSERT_TRUE(j) << error;
        ASSERT_EQ(j->size(), std::size_t(keys));
        int i = 0;
        for (auto it = j->begin(); it != j->end(); ++it, ++i) EXPECT_EQ(it.key(), "k" + std::to_string(i));
        EXPECT_EQ((*j)["k1"], "again");
        EXPECT_EQ((*j)["k0"], 0);
        EXPECT_EQ((*j)["k" + std::to_string(keys - 1)], keys - 1);
    }
}

// A folder passes a plain test for existence, and on Linux opening one as a stream can succeed
// with only the read failing. The reader must therefore report the failed read rather than hand on
// empty text, which would give a parse error instead.
TEST_F(DataFilesTest, AFolderIsNoReadableFile) {
    std::string error;
    EXPECT_FALSE(readJsonFile(dir / "materials", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// One bad file and the words its error must hold. The folder in the file's path picks the loader
// and the stem gives the resource name, so a new row needs no other code if its folder is one
// loadNamed knows. GoogleTest finds PrintTo by argument lookup and shows the row's description
// instead of its raw bytes.
struct BadData {
    const char* what;
    const char* file;                  // under the assets folder
    const char* text;
    std::vector<std::string> mentions;  // the error must name each of these
    friend void PrintTo(const BadData& b, std::ostream* os) { *os << b.what; }
};

// GoogleTest accepts only letters, digits and underscores in a case name, so "colour of bad
// digits" becomes "colour_of_bad_digits". Names must also be unique within one instantiation, so
// two descriptions may not differ in punctuation alone. The cast matters because isalnum is
// undefined for negative char values.
std::string caseName(const ::testing::TestParamInfo<BadData>& info) {
    std::string n = info.param.what;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// Loads the resource named after the case's file; returns the error ("" when it loaded).
std::string loadNamed(Resources& res, const std::string& file) {
    // For "materials/M.json" this gives the folder "materials" and the name "M"; the loaders take
    // the name without its extension.
    const std::filesystem::path p(file);
    const std::string folder = p.parent_path().string(), name = p.stem().string();
    std::string error;
    bool loaded = false;
    if (folder == "materials") loaded = res.load<MaterialAsset>(name, &error) != nullptr;
    else if (folder == "meshes") loaded = res.load<Mesh>(name, &error) != nullptr;
    else if (folder == "skins") loaded = res.load<GuiSkin>(name, &error) != nullptr;
    else if (folder == "games") loaded = scenes().loadBuildList(name, error);
    else ADD_FAILURE() << "no loader for " << folder;
    // A loader that fails without filling in its error returns "" too, just like a success. The
    // caller requires a non-empty error, so both count as failures there, and so does a folder
    // with no loader.
    return loaded ? "" : error;
}

// Joins the assets folder fixture with a BadData parameter. GoogleTest builds a new fixture for
// each row, so a bad M.json from one row is not found by the next.
class BadDataFiles : public DataFilesTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadDataFiles, GiveOneClearErrorAndLoadNothing) {
    const BadData& bad = GetParam();
    write(bad.file, bad.text);
    // Helpers for the rows that name a base. Plain is valid, which leaves "unlit" as the only
    // fault in the row that starts from it; Loop names itself as its base. They are written for
    // every row, and rows that do not mention them are unaffected.
    write("materials/Plain.json", R"({"color": [1, 1, 1]})");
    write("materials/Loop.json", R"({"base": "Loop"})");
    const std::string error = loadNamed(e.resources, bad.file);
    ASSERT_FALSE(error.empty()) << bad.what;
    // The error must name the file that was asked for, even when the fault lies in one it refers
    // to: for the Loop row that is M.json, although the circle is in Loop.json.
    EXPECT_NE(error.find(std::filesystem::path(bad.file).filename().string()), std::string::npos) << bad.what << ": " << error;
    for (const std::string& m : bad.mentions) EXPECT_NE(error.find(m), std::string::npos) << bad.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // If the failed load had left something in a cache, the second attempt would succeed and
    // return "", or give a different message.
    EXPECT_EQ(loadNamed(e.resources, bad.file), error) << "a bad file is not kept half-read";
}

INSTANTIATE_TEST_SUITE_P(
    Materials, BadDataFiles,
    ::testing::Values(
        BadData{"colour of bad digits", "materials/M.json", R"({"color": "#zz0000"})", {"color", "hexadecimal"}},
        BadData{"colour of two channels", "materials/M.json", R"({"color": [1, 0]})", {"color", "[r, g, b]"}},
        BadData{"colour by name", "materials/M.json", R"({"color": "red"})", {"color", "#rrggbb"}},
        BadData{"colour too bright for a float", "materials/M.json", R"({"emission": [1e39, 0, 0]})", {"emission"}},
        BadData{"glossiness as a string", "materials/M.json", R"({"glossiness": "shiny"})", {"glossiness", "number"}},
        BadData{"unknown value", "materials/M.json", R"({"colour": [1, 0, 0]})", {"colour"}},
        BadData{"missing texture", "materials/M.json", R"({"texture": "NoSuchPicture"})", {"texture", "NoSuchPicture"}},
        BadData{"missing base", "materials/M.json", R"({"base": "Ghost"})", {"base", "Ghost"}},
        BadData{"base with a bad value", "materials/M.json", R"({"base": {"base": "Plain", "unlit": 1}})", {"base", "unlit"}},
        BadData{"base that starts from itself", "materials/M.json", R"({"base": "Loop"})", {"Loop", "itself"}},
        BadData{"not a description", "materials/M.json", R"([1, 1, 1])", {"material"}},
        BadData{"syntax", "materials/M.json", "{\"color\": [1, 1, 1],\n}", {"line 2, column 1", "parse error"}}),
    caseName);

// The index rows use a mesh of one vertex, so 0 is the only valid index and 1 is the first one
// past the end. The index 99999999999 does not fit 32 bits and must be refused before it is
// narrowed, or it could wrap to another number. Items in messages count from 0.
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadDataFiles,
    ::testing::Values(
        BadData{"position with a string", "meshes/M.json", R"({"positions": [[0, 0, "z"]], "submeshes": [[]]})", {"positions", "item 0"}},
        BadData{"position of two numbers", "meshes/M.json", R"({"positions": [[0, 0]], "submeshes": [[]]})", {"positions", "[x, y, z]"}},
        BadData{"index past the last vertex", "meshes/M.json", R"({"positions": [[0, 0, 0]], "submeshes": [[0, 0, 1]]})", {"index"}},
        BadData{"negative index", "meshes/M.json", R"({"positions": [[0, 0, 0]], "submeshes": [[0, 0, -1]]})", {"index"}},
        BadData{"index too large for an int", "meshes/M.json", R"({"positions": [[0, 0, 0]], "submeshes": [[0, 0, 99999999999]]})",
                {"submeshes"}},
        BadData{"no submeshes", "meshes/M.json", R"({"positions": [[0, 0, 0]]})", {"submeshes"}},
        BadData{"unknown primitive", "meshes/M.json", R"({"primitive": "torus"})", {"torus"}},
        BadData{"primitive of no size", "meshes/M.json", R"({"primitive": "sphere", "radius": 0})", {"size"}},
        BadData{"sphere of no rings", "meshes/M.json", R"({"primitive": "sphere", "rings": 0})", {"rings"}},
        BadData{"cylinder of a billion segments", "meshes/M.json", R"({"primitive": "cylinder", "segments": 1000000000})", {"segments"}},
        BadData{"primitive radius as a string", "meshes/M.json", R"({"primitive": "sphere", "radius": "small"})", {"radius"}},
        BadData{"not an object", "meshes/M.json", R"([[0, 0, 0]])", {"mesh"}}),
    caseName);

// For nested entries the expected words trace the path to the fault, such as "button", "normal",
// "background" and then the missing picture. A named style must appear joined as "styles.Title",
// while the other words may stand anywhere in the message.
INSTANTIATE_TEST_SUITE_P(
    Skins, BadDataFiles,
    ::testing::Values(
        BadData{"entry with a missing texture", "skins/S.json", R"({"button": {"normal": {"background": "NoSuchPicture"}}})",
                {"button", "normal", "background", "NoSuchPicture"}},
        BadData{"missing font", "skins/S.json", R"({"font": "NoSuchFont"})", {"font", "NoSuchFont"}},
        BadData{"font size as a string", "skins/S.json", R"({"label": {"fontSize": "big"}})", {"label", "fontSize", "whole number"}},
        BadData{"negative font size", "skins/S.json", R"({"label": {"fontSize": -3}})", {"label", "fontSize"}},
        BadData{"default font size too large", "skins/S.json", R"({"defaultFontSize": 99999999999})", {"defaultFontSize"}},
        BadData{"unknown alignment", "skins/S.json", R"({"box": {"alignment": "sideways"}})", {"box", "sideways"}},
        BadData{"bold as a number", "skins/S.json", R"({"label": {"bold": 1}})", {"label", "bold", "true or false"}},
        BadData{"text colour of bad digits", "skins/S.json", R"({"label": {"hover": {"textColor": "#12345g"}}})", {"label", "hover", "textColor"}},
        BadData{"style as a list", "skins/S.json", R"({"label": [1, 2]})", {"label"}},
        BadData{"styles as a list", "skins/S.json", R"({"styles": [{"fontSize": 3}]})", {"styles"}},
        BadData{"named style with an unknown value", "skins/S.json", R"({"styles": {"Title": {"colour": 1}}})", {"styles.Title", "colour"}},
        BadData{"style state with an unknown value", "skins/S.json", R"({"button": {"active": {"colour": 1}}})", {"button", "active", "colour"}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    BuildLists, BadDataFiles,
    ::testing::Values(
        BadData{"not a list", "games/G.json", R"({"scenes": "MainMenu"})", {"scenes", "expected a list"}},
        BadData{"a number among the names", "games/G.json", R"({"scenes": ["MainMenu", 2]})", {"scenes", "item 1", "string"}},
        BadData{"empty", "games/G.json", R"({"scenes": []})", {"empty"}},
        BadData{"no scenes", "games/G.json", R"({"levels": ["MainMenu"]})", {"scenes"}},
        BadData{"a list alone", "games/G.json", R"(["MainMenu"])", {"scenes"}},
        BadData{"syntax", "games/G.json", "{\"scenes\": [\"MainMenu\"", {"line 1", "parse error"}}),
    caseName);

TEST_F(DataFilesTest, GoodFilesOfEachKindLoad) {
    write("materials/Red.json", R"(// a comment
        {"color": "#ff0000", "glossiness": 0.5})");
    // DarkRed sets only metallic. The colour and the glossiness of 0.5 checked below can reach it
    // only through its base, Red.
    write("materials/DarkRed.json", R"({"base": "Red", "metallic": 1})");
    write("meshes/Ball.json", R"({"primitive": "sphere", "radius": 0.25, "rings": 4, "segments": 6})");
    write("meshes/Tri.json", R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "submeshes": [[0, 2, 1]]})");
    write("skins/S.json", R"({"defaultFontSize": 20, "button": {"alignment": "middleCenter", "normal": {"textColor": [1, 1, 1]}}})");
    write("games/G.json", R"({"scenes": ["A", "B"]})");
    std::string error;
    auto dark = e.resources.load<MaterialAsset>("DarkRed", &error);
    ASSERT_NE(dark, nullptr) << error;
    EXPECT_EQ(dark->material.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(dark->material.glossiness, 0.5f);
    EXPECT_FLOAT_EQ(dark->material.metallic, 1);
    auto ball = e.resources.load<Mesh>("Ball", &error);
    ASSERT_NE(ball, nullptr) << error;
    // A sphere of radius 0.25 around the origin tops out at y = 0.25, so the radius in the file
    // was used.
    EXPECT_NEAR(ball->boundsMax.y, 0.25f, 1e-5f);
    auto tri = e.resources.load<Mesh>("Tri", &error);
    ASSERT_NE(tri, nullptr) << error;
    // The order 0, 2, 1 must survive as written, because the order of a triangle's corners decides
    // which side is its front.
    EXPECT_EQ(tri->submeshes, (std::vector<std::vector<std::uint32_t>>{{0, 2, 1}}));
    auto skin = e.resources.load<GuiSkin>("S", &error);
    ASSERT_NE(skin, nullptr) << error;
    EXPECT_EQ(skin->defaultFontSize, 20);
    EXPECT_EQ(skin->button.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(skin->button.hover.textColor, Color::white()) << "hover starts as the normal look";
    ASSERT_TRUE(e.scenes.loadBuildList("G", error)) << error;
    // No scene files A or B are written here, so the build list must load from its names alone.
    EXPECT_EQ(e.scenes.names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
