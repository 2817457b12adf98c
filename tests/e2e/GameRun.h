// The game executable run headless on a replay script, and what its dump
// says: objects by name, the components on them, the texts of the last GUI pass.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

// Scripts of the player's paths (tests/data/e2e).
std::filesystem::path script(const std::string& name);

struct Run {
    std::optional<std::string> scene;          // none: from build index 0
    std::optional<std::filesystem::path> replay;
    int frames = 60;
    // Reach the scene ("Level N", one of the first page's tiles) as a player
    // does: from the main menu through the store, where the second skin is
    // chosen, and level selection. The replay and the frame count then count
    // from the level's first frame, as they do with the scene given directly.
    bool skinned = false;
    std::string game = "default";              // the build list
};

// Frames the way through the menus takes before the level's first frame: a
// multiple of six, so the level's physics steps (50 a second) fall on the
// same frames (60 a second) as when it is the first scene.
constexpr int kMenuFrames = 114;

// Runs the game in a fresh folder with its own preferences file; returns the
// dump, or a discarded value when the game failed (the test is marked failed).
nlohmann::json play(const Run& run);

const nlohmann::json* object(const nlohmann::json& dump, const std::string& name);
int countNamed(const nlohmann::json& dump, const std::string& name);
// The editor values of the first component of this type on the object.
const nlohmann::json* fieldsOf(const nlohmann::json& dump, const std::string& objectName, const std::string& type);
// Whether the last GUI pass drew a label or button of this kind with exactly this text.
bool drew(const nlohmann::json& dump, const std::string& kind, const std::string& text);
const nlohmann::json* guiEntry(const nlohmann::json& dump, const std::string& kind, const std::string& text);
std::vector<std::string> errors(const nlohmann::json& dump);

// A test parameter that names a scene ("Level 2"), as a test name ("Level2").
std::string sceneParamName(const ::testing::TestParamInfo<std::string>& scene);

}  // namespace e2e
