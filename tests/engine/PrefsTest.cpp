/*
 * Runs Prefs against real SQLite files in a folder made for the test, and against its in-memory
 * fallback. Persistence tests close a Prefs by leaving its scope, then open the same path again to
 * see what reached the disk. Damage helpers go round Prefs and edit the file through sqlite3 or a
 * stream, so they run while no Prefs holds it. The engine log is shared by the whole process:
 * SetUp clears it, and many tests then count its lines to prove that one message, or none, was
 * written.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Prefs;
using Entries = std::vector<std::pair<std::string, int>>;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream. A file that can't be opened gives an empty string instead of
    // an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Edits a store behind the game's back, the way a curious player would.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from runSql only; the calling helper or test carries on, though the
    // failure is recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied because SQLite's buffer is freed before the assertion that prints it.
    // Closing also comes before that assertion, which returns early on failure.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Returns the first column of the first row, or -1 when opening, preparing or stepping fails.
sqlite3_int64 queryInt(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    sqlite3_int64 value = -1;
    // Read-only mode keeps a query from creating a missing file. The chain stops at the first
    // failure, and the two cleanup calls below accept the null pointers this can leave.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Copies the texts of one level in log order, so the result stays valid when the log is cleared or
// grows.
std::vector<std::string> logLines(LogLevel level) {
    std::vector<std::string> texts;
    for (const auto& line : engine::log::lines())
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool runningAsRoot() { return geteuid() == 0; }

// Sets or unsets an environment variable for one test and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set before, which differs from being set to an
        // empty string, so it is unset again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after another test had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Every test gets its own folder under the test temp dir, removed afterwards.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would make nested folders.
        // "Kinds/DamagedStoreTest" becomes "Kinds_DamagedStoreTest". The cast matters because
        // isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::path(testing::TempDir()) / ("pocketputt-" + name + "-" + std::to_string(getpid()));
        // Process ids get reused, so a run that was cut short may have left a folder with this
        // very name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::log::clear();
    }
    void TearDown() override {
        // Must come first: entries can't be removed from a folder that lacks write and search
        // permission.
        makeWritable(dir_);
        fs::remove_all(dir_);
    }

    fs::path storePath() const { return dir_ / "prefs.sqlite3"; }
    fs::path damagedPath(const std::string& suffix = ".damaged") const {
        // The suffix goes after the whole file name, giving "prefs.sqlite3.damaged"; the extension
        // is not replaced.
        return storePath().string() + suffix;
    }

    // Test cases take permissions away; give them back so the folder can be cleaned.
    static void makeWritable(const fs::path& root) {
        std::error_code ec;
        // symlink_status looks at a link itself, so a dangling link still counts as existing.
        if (!fs::exists(fs::symlink_status(root, ec))) return;
        // The root needs its permissions back before it can be listed.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        if (!fs::is_directory(fs::symlink_status(root, ec))) return;
        // The iterator hands out a subfolder before it descends into it, so the loop body has
        // already made that folder readable by then.
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    fs::path dir_;
};

// --- reading and writing -----------------------------------------------------

TEST_F(PrefsTest, BasicOperationsBehaveTheSameInMemoryAndOnDisk) {
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        Prefs prefs;
        if (onDisk) {
            ASSERT_TRUE(prefs.open(storePath()));
        }
        EXPECT_EQ(prefs.inMemory(), !onDisk);

        // A missing key reads as 0, so getInt alone can't tell it from a stored 0; that is what
        // hasKey is for.
        EXPECT_EQ(prefs.getInt("never.written"), 0);
        EXPECT_FALSE(prefs.hasKey("never.written"));

        // Each value overwrites the last under the same key. The 0 must still count as present,
        // and the two int limits must come back unchanged.
        for (int value : {1, -1, 0, 42, INT_MAX, INT_MIN}) {
            prefs.setInt("audio.volume", value);
            EXPECT_EQ(prefs.getInt("audio.volume"), value);
            EXPECT_TRUE(prefs.hasKey("audio.volume"));
        }

        prefs.deleteKey("audio.volume");
        EXPECT_FALSE(prefs.hasKey("audio.volume"));
        EXPECT_EQ(prefs.getInt("audio.volume"), 0);
        prefs.deleteKey("audio.volume");  // deleting a missing key is harmless
        EXPECT_TRUE(engine::log::lines().empty());
    }
}

// Balances are 64-bit and adding to one stops at the limits: no sum of a
// stored value and an award can wrap round.
TEST_F(PrefsTest, SixtyFourBitValuesSurviveARestartAndSumsSaturate) {
    constexpr std::int64_t kMost = INT64_MAX, kLeast = INT64_MIN;
    // The first sum passes INT_MAX (2147483647) by 51 and must be kept whole. The third would pass
    // the 64-bit maximum by 50, so it stops there; the fifth does the same at the minimum.
    const struct {
        std::int64_t stored, added, saved;
    } cases[] = {
        {2147483598, 100, 2147483698},
        {10'000'000'000, 500, 10'000'000'500},
        {kMost - 50, 100, kMost},
        {kMost, kMost, kMost},
        {kLeast + 10, -100, kLeast},
        {-5, 5, 0},
    };
    // The cases share one file, so each setInt64 also replaces the result left by the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.open(storePath()));
            prefs.setInt64("Credits", c.stored);
            // addInt64 returns the new total after saturation, the same number that is read back
            // after the reopen.
            EXPECT_EQ(prefs.addInt64("Credits", c.added), c.saved);
        }
        Prefs restarted;
        ASSERT_TRUE(restarted.open(storePath()));
        EXPECT_EQ(restarted.getInt64("Credits"), c.saved);
        // For the first case 2147483698 is stored, but getInt gives 2147483647 instead of a
        // wrapped negative number.
        EXPECT_EQ(restarted.getInt("Credits"), std::clamp<std::int64_t>(c.saved, INT_MIN, INT_MAX)) << "an int reader sees it clamped";
    }
}

TEST_F(PrefsTest, AllListsEveryEntrySortedByKey) {
    Prefs prefs;
    prefs.setInt("video.fullscreen", 1);
    prefs.setInt("best.hole3", 2);
    prefs.setInt("audio.volume", 80);
    prefs.setInt("best.hole10", 4);
    prefs.deleteKey("video.fullscreen");
    // Keys sort as text, not by the number in them: '1' comes before '3', so hole10 precedes
    // hole3.
    EXPECT_EQ(prefs.all(), (Entries{{"audio.volume", 80}, {"best.hole10", 4}, {"best.hole3", 2}}));
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    // Listed in key order, because it is compared directly with the sorted result of all().
    const Entries written{{"audio.volume", 65}, {"best.hole1", 3}, {"best.hole2", -7}};
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(storePath()));
        for (const auto& [key, value] : written) prefs.setInt(key, value);
        prefs.setInt("deleted.later", 9);
        // Deletions have to reach the disk too; otherwise this key would return after the reopen.
        prefs.deleteKey("deleted.later");
    }
    Prefs restarted;
    ASSERT_TRUE(restarted.open(storePath()));
    EXPECT_EQ(restarted.path(), storePath());
    EXPECT_EQ(restarted.all(), written);
    // The streamed part runs only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(engine::log::lines().empty()) << engine::log::lines().front().text;
}

// The child dies without running a destructor, as in a crash; anything held
// back in an open transaction or a buffer would be lost.
TEST_F(PrefsTest, EachWriteSurvivesACrashRightAfterIt) {
    // The "threadsafe" style runs the test binary anew, and SetUp would then build a folder name
    // from the child's own process id. The parent would find no store to reopen.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folder
    // _Exit skips destructors, so the Prefs is never closed. A failed open exits with 1, which
    // keeps it from passing as a successful run.
    EXPECT_EXIT(
        {
            Prefs game;
            if (!game.open(storePath())) std::_Exit(1);
            game.setInt("best.hole1", 2);
            game.setInt("best.hole2", 5);
            game.deleteKey("best.hole2");
            game.setInt("audio.volume", 70);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");

    Prefs restarted;
    ASSERT_TRUE(restarted.open(storePath()));
    EXPECT_EQ(restarted.all(), (Entries{{"audio.volume", 70}, {"best.hole1", 2}}));
}

// The running game holds its store locked; a second copy must not mistake
// that for damage and move the file away.
TEST_F(PrefsTest, SecondCopyOfTheGameFallsBackToMemoryAndLeavesTheFileAlone) {
    Prefs first;
    ASSERT_TRUE(first.open(storePath()));
    first.setInt("audio.volume", 40);

    Prefs second;
    // Set before open, since open is the call that meets the lock. With zero it gives up at once
    // instead of waiting for the first copy.
    second.setBusyTimeout(std::chrono::milliseconds(0));
    EXPECT_FALSE(second.open(storePath()));
    EXPECT_TRUE(second.inMemory());
    const auto errors = logLines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(damagedPath()));

    first.setInt("audio.volume", 41);  // the first copy is unaffected
    EXPECT_EQ(first.getInt("audio.volume"), 41);
}

TEST_F(PrefsTest, AwkwardKeysAreStoredVerbatim) {
    const std::vector<std::string> keys{
        "",
        "it's",
        "\"double quoted\"",
        "'; DROP TABLE prefs; --",
        "with spaces and; semicolons",
        "%",  // would match everything if compared with LIKE
        "_",
        "line\nbreak",
        "ünïcødé ⛳",
        "日本語のキー",
        "emoji 🏌️‍♀️",
        "plain",
    };
    Entries expected;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(storePath()));
        for (size_t i = 0; i < keys.size(); ++i) {
            // Values are index plus one, so none is 0 and a lost key can't pass for a stored one.
            prefs.setInt(keys[i], static_cast<int>(i) + 1);
            expected.emplace_back(keys[i], static_cast<int>(i) + 1);
        }
        // Reads start only after all keys are written. If "%" or "_" acted as a pattern, or two
        // keys were merged, an earlier value would have changed by now.
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE("key '" + keys[i] + "'");
            EXPECT_TRUE(prefs.hasKey(keys[i]));
            EXPECT_EQ(prefs.getInt(keys[i]), static_cast<int>(i) + 1);
        }
        // A default-constructed view has no data pointer; it is still the empty key.
        EXPECT_TRUE(prefs.hasKey(std::string_view()));
        EXPECT_EQ(prefs.getInt(std::string_view()), 1);
    }
    // std::string compares bytes as unsigned, so the non-ASCII keys sort after the ASCII ones;
    // all() must give the same order.
    std::sort(expected.begin(), expected.end());
    Prefs reopened;
    ASSERT_TRUE(reopened.open(storePath()));
    EXPECT_EQ(reopened.all(), expected);
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(PrefsTest, HandEditedValuesOutsideIntRangeAreClampedAndReportedOnce) {
    {
        Prefs prefs;
        // Opened and closed at once, only so that the prefs table exists for the SQL below.
        ASSERT_TRUE(prefs.open(storePath()));
    }
    runSql(storePath(),
           "INSERT INTO prefs VALUES ('huge', 10000000000), ('tiny', -10000000000),"
           " ('word', 'abc'), ('half', 2.5), ('fine', 7)");
    struct Case {
        const char* key;
        int expected;
    };
    // Integers beyond the int range go to the nearer limit. Values that are not integers read as
    // 0, so 2.5 is not cut to 2.
    const Case cases[] = {
        {"huge", INT_MAX}, {"tiny", INT_MIN}, {"word", 0}, {"half", 0}, {"fine", 7},
    };

    Prefs prefs;
    ASSERT_TRUE(prefs.open(storePath()));
    for (const auto& c : cases) EXPECT_EQ(prefs.getInt(c.key), c.expected) << c.key;
    // The bad values are read a second time here, by another route, and still must not add a
    // warning.
    EXPECT_EQ(prefs.all(), (Entries{{"fine", 7}, {"half", 0}, {"huge", INT_MAX},
                                    {"tiny", INT_MIN}, {"word", 0}}));

    const auto warnings = logLines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The count covers huge, tiny, word and half; fine is in range and left out.
    EXPECT_NE(warnings[0].find("4 value(s)"), std::string::npos) << warnings[0];
    EXPECT_EQ(engine::log::lines().size(), 1u);
}

// --- where the file lives ----------------------------------------------------

TEST_F(PrefsTest, OpenCreatesMissingFoldersAndStampsTheSchemaVersion) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.sqlite3";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.open(nested));
        EXPECT_FALSE(prefs.inMemory());
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    // Queried after the Prefs has gone out of scope, because an open store keeps its file locked.
    EXPECT_EQ(queryInt(nested, "PRAGMA user_version"), Prefs::kSchemaVersion);
}

// An empty file is what a crash between creating the file and writing the
// schema leaves behind; it is a valid empty database, not damage.
TEST_F(PrefsTest, EmptyFileIsAdoptedNotSetAside) {
    writeFile(storePath(), "");
    Prefs prefs;
    ASSERT_TRUE(prefs.open(storePath()));
    prefs.setInt("k", 1);
    EXPECT_EQ(prefs.getInt("k"), 1);
    EXPECT_FALSE(fs::exists(damagedPath()));
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(PrefsTest, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* name;
        // nullopt leaves the variable unset, while "" sets it to an empty value; both must fall
        // back to HOME.
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {"xdg wins", "/xdg/data", "/home/player", "/xdg/data/pocketputt/prefs.sqlite3"},
        {"no xdg", std::nullopt, "/home/player",
         "/home/player/.local/share/pocketputt/prefs.sqlite3"},
        {"empty xdg", "", "/home/player", "/home/player/.local/share/pocketputt/prefs.sqlite3"},
        {"relative xdg is ignored", "relative/data", "/home/player",
         "/home/player/.local/share/pocketputt/prefs.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with the loop pass, so the real environment is back before the next
        // case.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::defaultPath(), c.expected);
    }
}

// --- damaged files -----------------------------------------------------------

struct DamageCase {
    // Also used as the last part of the test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Puts something unusable at the path; returns the bytes that must survive
    // in the set-aside copy (for a folder: the bytes of the file inside it).
    std::function<std::string(const fs::path&)> damage;
    bool needsNonRoot = false;  // permission bits do not stop root
};

// GoogleTest finds this by argument lookup and prints the name; without it, it would print the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string writeGarbage(const fs::path& path) {
    const std::string bytes = "this is a note someone saved over the prefs file\n";
    writeFile(path, bytes);
    return bytes;
}

std::string makeStoreWithCorruptTable(const fs::path& path) {
    {
        // Prefs itself creates the file, so the schema is the real one and only the table's
        // contents get damaged.
        Prefs prefs;
        prefs.open(path);
    }
    // The recursive query counts from 1 to 200 and inserts best.hole1 to best.hole200, so the page
    // has content to destroy.
    runSql(path,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
           "INSERT INTO prefs SELECT 'best.hole' || i, i FROM n");
    // The prefs table is the second page; scribble over its middle.
    const auto pageSize = queryInt(path, "PRAGMA page_size");
    // Opening for both reading and writing keeps the existing bytes; out alone would truncate the
    // file.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Page two starts at offset pageSize. With 4096-byte pages, bytes 4112 to 6159 are
    // overwritten. The file header on page one and the start of page two stay whole, so the file
    // still looks like a database until the table is read.
    file.seekp(pageSize + 16);
    const std::string scribble(static_cast<size_t>(pageSize) / 2, '\xAB');
    file.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
    // Flushes the scribble to the file, so that the bytes read back next include it.
    file.close();
    return readFile(path);
}

std::string makeForeignDatabase(const fs::path& path) {
    // A healthy database that belongs to something else: SQLite reads it without error, so only
    // its tables show that it is not a prefs store.
    runSql(path, "CREATE TABLE scores (player TEXT, strokes INTEGER); INSERT INTO scores VALUES ('a', 3)");
    return readFile(path);
}

std::string makePrefsTableWithoutKey(const fs::path& path) {
    // The column names look right, but key is not a primary key, so the table would accept two
    // rows with the same key.
    runSql(path, "CREATE TABLE prefs (key TEXT, value INTEGER); PRAGMA user_version = 1");
    return readFile(path);
}

std::string makeNewerVersion(const fs::path& path) {
    // The table itself is well formed; the version number alone must make the store unusable.
    runSql(path,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); PRAGMA user_version = 99");
    return readFile(path);
}

std::string makeFolderInPlace(const fs::path& path) {
    fs::create_directory(path);
    return writeGarbage(path / "inside.txt");
}

std::string makeUnreadable(const fs::path& path) {
    // The bytes are fetched before the permissions go, since afterwards the file could not be read
    // for comparison.
    std::string bytes = makeNewerVersion(path);  // contents do not matter, permissions do
    fs::permissions(path, fs::perms::none);
    return bytes;
}

std::string makeReadOnly(const fs::path& path) {
    {
        Prefs prefs;
        // The contents are a valid store with a value in it; being unable to write is the only
        // trouble. The value must end up in the set-aside copy, not in the fresh store.
        prefs.open(path);
        prefs.setInt("audio.volume", 3);
    }
    fs::permissions(path, fs::perms::owner_read);
    return readFile(path);
}

class DamagedStoreTest : public PrefsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideWithOneLogLineAndReplacedByAFreshStore) {
    if (GetParam().needsNonRoot && runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
    const std::string original = GetParam().damage(storePath());
    // Some damage makers open a Prefs themselves, so the log is cleared again to count only what
    // the open below writes.
    engine::log::clear();

    {
        Prefs prefs;
        // Recovery counts as success: open returns true and the store is on disk at the usual
        // path, but empty.
        EXPECT_TRUE(prefs.open(storePath()));
        EXPECT_EQ(prefs.path(), storePath());
        EXPECT_TRUE(prefs.all().empty());
        prefs.setInt("audio.volume", 55);
    }

    const auto warnings = logLines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    // The closing quote matters: the damaged path begins with the store path, so without it this
    // check would match the damaged path alone.
    EXPECT_NE(warnings[0].find("'" + storePath().string() + "'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'" + damagedPath().string() + "'"), std::string::npos) << warnings[0];
    EXPECT_EQ(engine::log::lines().size(), 1u);

    // The set-aside copy may have kept the permissions of the original, so reading it could fail
    // without this.
    makeWritable(damagedPath());
    const fs::path keptBytes =
        fs::is_directory(damagedPath()) ? damagedPath() / "inside.txt" : damagedPath();
    EXPECT_EQ(readFile(keptBytes), original);

    Prefs restarted;
    ASSERT_TRUE(restarted.open(storePath()));
    EXPECT_EQ(restarted.getInt("audio.volume"), 55);
}

// The last two cases rely on permission bits and are skipped for root; the others run for any
// user.
const DamageCase kDamageCases[] = {
    {"NotADatabase", writeGarbage},
    {"CorruptTable", makeStoreWithCorruptTable},
    {"ForeignTables", makeForeignDatabase},
    {"PrefsTableWithoutKey", makePrefsTableWithoutKey},
    {"NewerSchemaVersion", makeNewerVersion},
    {"FolderInItsPlace", makeFolderInPlace},
    {"Unreadable", makeUnreadable, true},
    {"ReadOnly", makeReadOnly, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, testing::ValuesIn(kDamageCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, EachDamagedFileGetsItsOwnName) {
    const std::string suffixes[] = {".damaged", ".damaged-2", ".damaged-3"};
    for (const auto& suffix : suffixes) {
        const std::string bytes = "garbage meant for " + suffix;
        // From the second pass on, this overwrites the fresh store that the previous open created.
        // That Prefs was destroyed at the end of its pass, so the file is free.
        writeFile(storePath(), bytes);
        Prefs prefs;
        EXPECT_TRUE(prefs.open(storePath()));
        EXPECT_EQ(readFile(damagedPath(suffix)), bytes) << suffix;
    }
    for (const auto& suffix : suffixes)  // earlier copies were not overwritten
        EXPECT_EQ(readFile(damagedPath(suffix)), "garbage meant for " + suffix);
}

// --- no usable folder --------------------------------------------------------

struct UnwritableCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;  // returns the store path to open
    bool needsNonRoot = false;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

// No folder can be made below a regular file, not even by root, so this case needs no skip.
fs::path underARegularFile(const fs::path& dir) {
    writeFile(dir / "blocker", "a file where a folder should be");
    return dir / "blocker" / "pocketputt" / "prefs.sqlite3";
}

fs::path inReadOnlyFolder(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    // Read and search permission let the path be looked up, but without write permission nothing
    // can be created inside.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return dir / "locked" / "prefs.sqlite3";
}

fs::path garbageInReadOnlyFolder(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    // Written before the folder is locked. The garbage can't be set aside later, because renaming
    // a file needs write permission on its folder.
    writeGarbage(dir / "locked" / "prefs.sqlite3");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return dir / "locked" / "prefs.sqlite3";
}

class UnwritableFolderTest : public PrefsTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolderTest, FallsBackToMemoryWithAnErrorLine) {
    if (GetParam().needsNonRoot && runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
    const fs::path path = GetParam().prepare(dir_);
    // Recorded before open, so the end of the test can tell that no file was created, moved or
    // changed.
    const bool hadFile = fs::exists(path);
    const std::string before = hadFile ? readFile(path) : "";

    Prefs prefs;
    EXPECT_FALSE(prefs.open(path));
    EXPECT_TRUE(prefs.inMemory());
    // An empty path marks the in-memory store, even though a path was asked for.
    EXPECT_TRUE(prefs.path().empty());

    const auto errors = logLines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + path.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("in-memory"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not be saved"), std::string::npos) << errors[0];

    prefs.setInt("audio.volume", 30);  // the game keeps running on the in-memory store
    EXPECT_EQ(prefs.getInt("audio.volume"), 30);
    EXPECT_EQ(fs::exists(path), hadFile);
    if (hadFile) {
        EXPECT_EQ(readFile(path), before);
    }
}

const UnwritableCase kUnwritableCases[] = {
    {"ParentIsARegularFile", underARegularFile},
    {"ReadOnlyFolder", inReadOnlyFolder, true},
    {"DamagedFileInReadOnlyFolder", garbageInReadOnlyFolder, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableFolderTest, testing::ValuesIn(kUnwritableCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsTest, EmptyPathFallsBackToMemory) {
    Prefs prefs;
    EXPECT_FALSE(prefs.open(fs::path()));
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_EQ(logLines(LogLevel::Error).size(), 1u);
}

}  // namespace
