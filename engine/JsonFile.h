// Reading the game's hand-edited data files. Every JSON file of the game
// (scenes, templates, materials, meshes, skins, build lists) is read here:
// comments are allowed, and a file that cannot be read or parsed gives one
// error naming the file and, where the parser knows it, the line and column.
//
// Limits, so that no file can take minutes or exhaust the stack: a file is at
// most kMaxJsonBytes long and nests lists and objects at most kMaxJsonDepth
// deep; anything beyond is refused with an error saying so. Parsing takes
// time linear in the file, however many keys an object holds.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Reflect.h"

namespace engine {

inline constexpr std::size_t kMaxJsonBytes = 16u << 20;  // our largest file is under 30 KB
inline constexpr std::size_t kMaxJsonDepth = 64;         // our deepest file nests 12

// The whole file as bytes; false when it cannot be opened or read, or is no
// regular file (a folder opens as an empty stream).
bool readTextFile(const std::filesystem::path& p, std::string& out);

// The document in `text` (// and /* */ comments allowed), or nothing with
// `error` set to "<label>: line L, column C: parse error: ...".
std::optional<Json> parseJson(std::string_view text, std::string_view label, std::string& error);

// The document of a file; `label` names it in errors (default: the path).
std::optional<Json> readJsonFile(const std::filesystem::path& p, std::string& error);
std::optional<Json> readJsonFile(const std::filesystem::path& p, std::string_view label, std::string& error);

// 1-based line and column of a byte offset into `text`, counting bytes.
struct TextPosition {
    std::size_t line = 1, column = 1;
};
TextPosition positionOf(std::string_view text, std::size_t byteOffset);

}  // namespace engine
