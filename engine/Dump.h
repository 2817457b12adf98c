// The end-of-run dump: JSON that tests and tools read the game through.
// Field names are stable; see docs/dump.md.
#pragma once
#include <filesystem>
#include <string>

#include "engine/Reflect.h"

namespace engine {

class Engine;

Json dumpEngine(Engine& engine);
bool writeDump(Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace engine
