# Writes OUTPUT, a header with the game's version and the commit it was built
# from. Run on every build, so the commit follows the checkout without a new
# configure; the file is only rewritten when its text changes, so an unchanged
# commit rebuilds nothing. A tree without git (a source tarball) says "unknown".
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Written by cmake/WriteBuildVersion.cmake at build time.\n#pragma once\n#define POCKETPUTT_VERSION \"${VERSION}\"\n#define POCKETPUTT_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
