/*
 * Joins the build's version and commit macros into one line.
 */
#include "app/Version.h"

#include "BuildVersion.h"

namespace app {

std::string versionText() { return std::string("pocketputt ") + POCKETPUTT_VERSION + " (commit " + POCKETPUTT_COMMIT + ")"; }

}  // namespace app
