// Links to local files, as the credits panel opens them.
#include <gtest/gtest.h>

#include "engine/App.h"

namespace {

TEST(FileUrlTest, KeepsPlainPathsAndPercentEncodesTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/share/pocketputt/assets/credits/Music.txt", "file:///usr/share/pocketputt/assets/credits/Music.txt"},
        {"/home/ann/My Games/a#b?.txt", "file:///home/ann/My%20Games/a%23b%3F.txt"},
        {"/tmp/caf\xC3\xA9", "file:///tmp/caf%C3%A9"},
    };
    for (auto [path, url] : cases) EXPECT_EQ(engine::fileUrl(path), url) << path;
}

}  // namespace
