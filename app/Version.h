// The game's version and the commit it was built from, for --version and the
// log's first line.
#pragma once
#include <string>

namespace app {

// "pocketputt 0.1 (commit 0123456789ab)".
std::string versionText();

}  // namespace app
