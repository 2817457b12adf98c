/*
 * Keeps integer values by string key in a single SQLite table and decides what to do when the file
 * cannot be used. Prefs::open passes a path through openStore, which connects, locks, checks,
 * migrates and then prepares four statements; the order matters, since the statements compile only
 * against the finished table. A Failure carries the reason back, and its code decides between
 * falling back to memory at once and renaming the file before one more try. Afterwards reads and
 * writes share those cached statements, each call binding, stepping and resetting one through
 * StatementUse. Without a store, reads give 0 or nothing and writes do nothing.
 */
#include "engine/Prefs.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>
#include <type_traits>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// One entry per schema version: kMigrations[v] takes a file from v to v + 1.
constexpr const char* kMigrations[] = {
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
};
// applyMigrations indexes the list with versions 0 to kSchemaVersion - 1, so raising the version
// without adding a step must not compile.
static_assert(std::size(kMigrations) == Prefs::kSchemaVersion);

// Ownership goes through a deleter so that every early return in the opening code closes the
// connection, and with it gives up the file lock.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a cached statement when the call is done with it, so it holds no lock
// on the file and no pointer into the caller's key.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // Resetting leaves the bindings in place, so they are cleared separately; otherwise the
        // statement would go on pointing at the key after the caller frees it.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the statement a second time, possibly in the middle of a later use.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    // Borrowed: the PrefsStore owns the statement and has to outlive this object.
    sqlite3_stmt* statement_;
};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// SQLite's integrity report spans lines; the log wants one line per event.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The connection's message describes its latest failed call, so it is used only when its code,
// extended or primary, matches the one being reported. Otherwise SQLite's general text for the
// code is returned. The result is a copy because SQLite reuses the message buffer on later calls.
std::string errorText(sqlite3* db, int code) {
    if (db && (sqlite3_extended_errcode(db) == code || sqlite3_errcode(db) == code))
        return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

// Binds without copying: the statement is reset before the key goes away.
bool bindKey(sqlite3_stmt* statement, std::string_view key) {
    // SQLite takes the length as an int, so a longer key would not survive the cast below.
    assert(key.size() <= static_cast<size_t>(INT_MAX));
    // An empty view may have no data pointer, and SQLite binds a null pointer as NULL.
    const char* text = key.data() ? key.data() : "";
    return sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

// Hand-edited files can hold anything; non-integers read as 0, big ones clamp.
int clampToInt(sqlite3_int64 value) {
    // For example, a stored 3000000000 reads as 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The type is tested first because SQLite would otherwise convert: the text '12abc' would read as
// 12 and 2.7 as 2, while here both give 0.
sqlite3_int64 columnAsInt64(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return 0;
    return sqlite3_column_int64(statement, column);
}

int columnAsInt(sqlite3_stmt* statement, int column) { return clampToInt(columnAsInt64(statement, column)); }

// The value of a column as the entry type asked for.
template <class Value>
Value columnAs(sqlite3_stmt* statement, int column) {
    if constexpr (std::is_same_v<Value, int>) return columnAsInt(statement, column);
    else return columnAsInt64(statement, column);
}

// Tells failures that say nothing bad about the file from the rest. open() leaves the file in
// place for these codes, so adding or removing one changes which files get renamed.
bool isTransient(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, or 2 *
    // 256 + 5, and masks to 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

bool somethingAt(const fs::path& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symbolic link still counts as
    // occupying the name. If the status cannot be read, the answer is false.
    return fs::exists(fs::symlink_status(path, ec));
}

std::optional<fs::path> absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (!value || !*value) return std::nullopt;
    fs::path path(value);
    // The XDG rules say relative paths in these variables are to be ignored.
    if (path.is_relative()) return std::nullopt;
    return path;
}

std::optional<fs::path> homeFromPasswd() {
    // sysconf returns -1 when the system states no limit, in which case 16384 bytes are used.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found left null means the user has no entry, so both are tested. The
    // strings in entry point into buffer, which is why the result is copied into a path before
    // returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir)
        return std::nullopt;
    return fs::path(found->pw_dir);
}

// --- opening -----------------------------------------------------------------

struct Failure {
    // open() passes this to isTransient to choose between leaving the file alone and setting it
    // aside, so a new failure needs a fitting code as well as a reason.
    int code = SQLITE_ERROR;
    std::string reason;
};

bool exec(sqlite3* db, const char* sql, Failure& failure) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = {rc, errorText(db, rc)};
    return false;
}

// Runs a query that yields one value in one row and hands over the statement
// positioned on that row.
Statement queryOneRow(sqlite3* db, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Takes ownership before stepping, so the statement is finalized on the failure path too.
    Statement statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) return statement;
    // A query without rows ends with SQLITE_DONE and lands here as well, so callers must pass SQL
    // that yields a row whenever it succeeds.
    failure = {rc, errorText(db, rc)};
    return nullptr;
}

bool queryInt(sqlite3* db, const char* sql, sqlite3_int64& out, Failure& failure) {
    Statement row = queryOneRow(db, sql, failure);
    if (!row) return false;
    out = sqlite3_column_int64(row.get(), 0);
    return true;
}

bool checkIntegrity(sqlite3* db, Failure& failure) {
    // quick_check is the first read of the file, so "not a database" shows up here too.
    Statement row = queryOneRow(db, "PRAGMA quick_check(1)", failure);
    if (!row) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    // The argument 1 limits the check to one problem, so the first row is either "ok" or the
    // problem itself.
    if (text && std::string_view(text) == "ok") return true;
    failure = {SQLITE_CORRUPT, "corrupt: " + oneLine(text ? text : "integrity check failed")};
    return false;
}

// Reports through foreign whether the file has any schema entry besides SQLite's own; the return
// value only says whether the query ran. In LIKE a bare underscore matches any character, so it is
// escaped: sqlite_sequence is skipped, but a table called sqliteXdata is counted.
bool hasForeignTables(sqlite3* db, Failure& failure, bool& foreign) {
    sqlite3_int64 count = 0;
    if (!queryInt(db, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                  count, failure))
        return false;
    foreign = count > 0;
    return true;
}

// Runs each step from the file's version upwards, then records the new version. A new file at 0
// with kSchemaVersion at 1 runs kMigrations[0] and is stamped 1. This belongs inside the caller's
// transaction, so that a failed step also undoes the earlier ones and the stamp.
bool applyMigrations(sqlite3* db, sqlite3_int64 from, Failure& failure) {
    for (auto version = from; version < Prefs::kSchemaVersion; ++version)
        if (!exec(db, kMigrations[version], failure)) return false;
    const std::string stamp = "PRAGMA user_version = " + std::to_string(Prefs::kSchemaVersion);
    return exec(db, stamp.c_str(), failure);
}

// Brings a file at any older version up to date; refuses layouts it does not know.
bool migrate(sqlite3* db, Failure& failure) {
    sqlite3_int64 version = 0;
    if (!queryInt(db, "PRAGMA user_version", version, failure)) return false;
    if (version == Prefs::kSchemaVersion) return true;
    // A version above ours would skip the migration loop and be stamped down to ours, and a
    // negative one would index before the list, so both are refused first.
    if (version < 0 || version > Prefs::kSchemaVersion) {
        failure = {SQLITE_ERROR, "schema version " + std::to_string(version) +
                                     " is not one this build knows (up to " +
                                     std::to_string(Prefs::kSchemaVersion) + ")"};
        return false;
    }
    bool foreign = false;
    // SQLite gives a new file version 0, but so does any database whose program never set one.
    // Only a file without tables is taken as new.
    if (version == 0) {
        if (!hasForeignTables(db, failure, foreign)) return false;
        if (foreign) {
            failure = {SQLITE_ERROR, "holds tables that are not ours"};
            return false;
        }
    }
    return applyMigrations(db, version, failure);
}

// The first transaction takes the file's lock, which exclusive locking mode
// then keeps until the store closes: another copy of the game cannot
// interleave with the check and the migration.
bool checkAndMigrate(sqlite3* db, Failure& failure) {
    // Waits up to the busy timeout for another holder. If the lock is not obtained, this fails
    // with a busy code, and open() leaves the file where it is.
    if (!exec(db, "BEGIN EXCLUSIVE", failure)) return false;
    if (checkIntegrity(db, failure) && migrate(db, failure) && exec(db, "COMMIT", failure))
        return true;
    // Called directly and not through exec, which would overwrite the failure that led here if the
    // rollback failed too.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace

// The statements are compiled once per opened store and reused by every call, so two uses of the
// same statement must not overlap.
struct detail::PrefsStore {
    Connection db;  // declared first so the statements are finalized before it closes
    Statement get;
    Statement set;
    Statement remove;
    Statement list;
};

namespace {

// Compiles a statement meant to be kept; the persistent flag tells SQLite that it will be
// long-lived. Compiling checks the table and column names, so a wrong layout shows up while
// opening and not at the first read.
bool prepareCached(sqlite3* db, const char* sql, Statement& out, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK) return true;
    // A file with our version number but another layout ends up here.
    failure = {rc, "unexpected layout: " + errorText(db, rc)};
    return false;
}

// Stops at the first statement that fails. In all of them ?1 is the key, as bindKey expects, and
// ?2 in the insert is the value, which replaces the old one when the key exists.
bool prepareStatements(detail::PrefsStore& store, Failure& failure) {
    sqlite3* db = store.db.get();
    return prepareCached(db, "SELECT value FROM prefs WHERE key = ?1", store.get, failure) &&
           prepareCached(db,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         store.set, failure) &&
           prepareCached(db, "DELETE FROM prefs WHERE key = ?1", store.remove, failure) &&
           prepareCached(db, "SELECT key, value FROM prefs ORDER BY key", store.list, failure);
}

bool openConnection(const std::string& filename, int busyTimeoutMs, detail::PrefsStore& store,
                    Failure& failure) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(filename.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; it holds the error details
    // and still has to be closed, so it is owned before the code is tested.
    store.db.reset(raw);
    if (rc != SQLITE_OK) {
        failure = {rc, errorText(raw, rc)};
        // "unable to open database file" alone does not say whether it was permissions.
        if (raw && sqlite3_system_errno(raw) != 0)
            failure.reason += std::string(": ") + std::strerror(sqlite3_system_errno(raw));
        return false;
    }
    // SQLite quietly opens a write-protected file read-only; every save would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        failure = {SQLITE_READONLY, "the file is read-only"};
        return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Set before the first statement that needs the lock, or a file held briefly by another
    // program would fail at once.
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // FULL makes each commit reach the disk before setInt returns. Holding the
    // lock for the whole session spares getInt the lock and stat system calls
    // SQLite otherwise makes on every read (about 10x slower, worse on NFS).
    return exec(raw, "PRAGMA synchronous = FULL; PRAGMA locking_mode = EXCLUSIVE", failure);
}

std::unique_ptr<detail::PrefsStore> openStore(const std::string& filename, int busyTimeoutMs,
                                              Failure& failure) {
    // On failure the half-opened store is destroyed here, which closes the file before open()
    // renames it and tries again.
    auto store = std::make_unique<detail::PrefsStore>();
    if (openConnection(filename, busyTimeoutMs, *store, failure) &&
        checkAndMigrate(store->db.get(), failure) && prepareStatements(*store, failure))
        return store;
    return nullptr;
}

// Follows symbolic links, so a link to a regular file passes. If the status cannot be read, the
// answer is also true, and opening the file then reports the actual error.
bool regularFileOrAbsent(const fs::path& path, Failure& failure) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status) || fs::is_regular_file(status)) return true;
    failure = {SQLITE_CANTOPEN,
               fs::is_directory(status) ? "a folder is in its place" : "not a regular file"};
    return false;
}

bool ensureParentFolder(const fs::path& path, Failure& failure) {
    const fs::path parent = path.parent_path();
    std::error_code ec;
    // A bare file name has no parent part and needs no folder.
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    failure = {SQLITE_CANTOPEN, "cannot create folder " + quoted(parent) + ": " + ec.message()};
    return false;
}

// Finds a name not in use, because a rename would replace an earlier damaged copy. With
// prefs.sqlite3.damaged and prefs.sqlite3.damaged-2 present, the result is
// prefs.sqlite3.damaged-3.
fs::path freeDamagedName(const fs::path& path) {
    const std::string base = path.string() + ".damaged";
    if (!somethingAt(base)) return base;
    for (int n = 2;; ++n) {
        fs::path candidate = base + "-" + std::to_string(n);
        if (!somethingAt(candidate)) return candidate;
    }
}

bool setAside(const fs::path& path, fs::path& aside, Failure& failure) {
    aside = freeDamagedName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        // Added to the existing reason, so the log shows both why the file was unusable and why it
        // stayed in place.
        failure.reason += "; could not move it aside: " + ec.message();
        return false;
    }
    return true;
}

// Absolute, so SQLite never reads a name like ":memory:" or "file:..." as special.
std::string sqliteFilename(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).string();
}

}  // namespace

// --- Prefs -------------------------------------------------------------------

Prefs::Prefs() { openInMemory(); }

// SQLite takes the timeout as an int while the duration is wider: 30 days is 2592000000 ms and
// becomes 2147483647.
int Prefs::busyTimeoutMs() const {
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(busyTimeout_.count(), INT_MAX));
}
// Defined here because destroying store_ needs the full PrefsStore type, which the header only
// declares.
Prefs::~Prefs() = default;

// Returns to the state without a store. An empty path_ is what inMemory() tests, and clearing the
// flag lets the next store log its own first read failure.
void Prefs::close() {
    store_.reset();
    path_.clear();
    readFailureReported_ = false;
}

void Prefs::openInMemory() {
    close();
    Failure failure;
    // If this fails too, store_ stays null, which is why the methods that use it test it first.
    store_ = openStore(":memory:", busyTimeoutMs(), failure);
    if (!store_) log::error("prefs: cannot create even an in-memory store (" + failure.reason + ")");
}

bool Prefs::open(const fs::path& path) {
    // Gives up the current store's lock first, so opening the same path again does not wait on
    // this object's own connection.
    close();
    if (path.empty()) return fallBackToMemory(path, "no data folder is known");

    Failure failure;
    if (!ensureParentFolder(path, failure)) return fallBackToMemory(path, failure.reason);
    const std::string filename = sqliteFilename(path);
    std::unique_ptr<detail::PrefsStore> store;
    // When something other than a regular file is in the way, SQLite is not asked to open it. The
    // store stays null, and the code set there is not transient, so a folder is moved aside like a
    // damaged file.
    if (regularFileOrAbsent(path, failure)) store = openStore(filename, busyTimeoutMs(), failure);
    if (store) {
        adopt(std::move(store), path);
        return true;
    }
    // A file locked by another copy of the game is healthy: leave it be. With
    // nothing there, there is nothing to set aside either.
    if (isTransient(failure.code) || !somethingAt(path))
        return fallBackToMemory(path, failure.reason);

    fs::path aside;
    if (!setAside(path, aside, failure)) return fallBackToMemory(path, failure.reason);
    log::warning("prefs: " + quoted(path) + " could not be used (" + failure.reason +
                 "); moved it to " + quoted(aside) + " and started a fresh store");

    // The name is free now, so this creates a new file. There is no third try: a second failure
    // ends in memory.
    store = openStore(filename, busyTimeoutMs(), failure);
    if (!store) return fallBackToMemory(path, failure.reason);
    adopt(std::move(store), path);
    return true;
}

// Takes over an opened store, and setting path_ marks it as file-backed. The scan that follows
// only warns: it changes no values, and a failed scan does not reject the store.
void Prefs::adopt(std::unique_ptr<detail::PrefsStore> store, const fs::path& path) {
    store_ = std::move(store);
    path_ = path;
    // Checked once here so getInt can stay quiet and cheap during play.
    Failure failure;
    // The typeof test is needed because SQLite lets an INTEGER column hold text or fractions that
    // it cannot turn into integers.
    Statement row = queryOneRow(store_->db.get(),
                                "SELECT count(*), min(key) FROM prefs WHERE typeof(value) <> "
                                "'integer' OR value NOT BETWEEN -2147483648 AND 2147483647",
                                failure);
    if (!row || sqlite3_column_int64(row.get(), 0) == 0) return;
    const auto* firstKey = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 1));
    log::warning("prefs: " + std::to_string(sqlite3_column_int64(row.get(), 0)) +
                 " value(s) in " + quoted(path) + " are not 32-bit integers (first: key '" +
                 oneLine(firstKey ? firstKey : "") +
                 "'); numbers out of range are clamped, anything else reads as 0");
}

// Returns false in every case, so open() can return the call directly as its own result.
bool Prefs::fallBackToMemory(const fs::path& path, std::string_view reason) {
    log::error("prefs: cannot use a store at " + quoted(path) + " (" + std::string(reason) +
               "); using an in-memory store, so changes will not be saved this session");
    openInMemory();
    return false;
}

std::string Prefs::storeName() const {
    return inMemory() ? std::string("the in-memory store") : quoted(path_);
}

// Const because the read methods are; the flag it sets is mutable for that reason.
void Prefs::reportReadFailure(int code) const {
    // getInt runs every frame; one line is enough.
    if (readFailureReported_) return;
    readFailureReported_ = true;
    log::error("prefs: reading from " + storeName() + " failed (" +
               errorText(store_->db.get(), code) + "); missing values read as 0");
}

// Leaves value untouched when it returns false, so callers set their own default first. A key
// whose value is not an integer still returns true, with value 0.
bool Prefs::readValue(std::string_view key, std::int64_t& value) const {
    if (!store_) return false;
    sqlite3_stmt* statement = store_->get.get();
    StatementUse use(statement);
    if (!bindKey(statement, key)) return false;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        value = columnAsInt64(statement, 0);
        return true;
    }
    // SQLITE_DONE only means that no row has this key, which is normal and not logged.
    if (rc != SQLITE_DONE) reportReadFailure(rc);
    return false;
}

int Prefs::getInt(std::string_view key) const { return clampToInt(getInt64(key)); }

std::int64_t Prefs::getInt64(std::string_view key) const {
    std::int64_t value = 0;
    return readValue(key, value) ? value : 0;
}

std::int64_t Prefs::addInt64(std::string_view key, std::int64_t amount) {
    std::int64_t sum = 0;
    // A sum can only overflow in the direction of amount, so its sign picks the limit: 10 added to
    // INT64_MAX - 5 gives INT64_MAX. A missing key counts as 0, so the first add creates it.
    if (__builtin_add_overflow(getInt64(key), amount, &sum)) sum = amount > 0 ? INT64_MAX : INT64_MIN;
    setInt64(key, sum);
    return sum;
}

bool Prefs::hasKey(std::string_view key) const {
    std::int64_t value = 0;
    return readValue(key, value);
}

void Prefs::setInt(std::string_view key, int value) { setInt64(key, value); }

void Prefs::setInt64(std::string_view key, std::int64_t value) {
    if (!store_) return;
    sqlite3_stmt* statement = store_->set.get();
    StatementUse use(statement);
    // bindKey returns only true or false, so SQLITE_NOMEM stands for its failure in the log line.
    int rc = bindKey(statement, key) ? SQLITE_OK : SQLITE_NOMEM;
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // A finished write returns no rows and ends with SQLITE_DONE, so SQLITE_OK is not the success
    // code here. No transaction is open at this point, so the step commits by itself.
    if (rc != SQLITE_DONE)
        log::error("prefs: could not save '" + oneLine(std::string(key)) + "' to " + storeName() +
                   " (" + errorText(store_->db.get(), rc) + ")");
}

void Prefs::deleteKey(std::string_view key) {
    if (!store_) return;
    sqlite3_stmt* statement = store_->remove.get();
    StatementUse use(statement);
    int rc = bindKey(statement, key) ? SQLITE_OK : SQLITE_NOMEM;
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // Deleting a key that does not exist also ends with SQLITE_DONE and logs nothing.
    if (rc != SQLITE_DONE)
        log::error("prefs: could not delete '" + oneLine(std::string(key)) + "' from " +
                   storeName() + " (" + errorText(store_->db.get(), rc) + ")");
}

template <class Value>
std::vector<std::pair<std::string, Value>> Prefs::entries() const {
    std::vector<std::pair<std::string, Value>> entries;
    if (!store_) return entries;
    sqlite3_stmt* statement = store_->list.get();
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // The text is fetched before its length, so the byte count refers to the UTF-8 form. Using
        // the count keeps keys that contain a zero byte whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int bytes = sqlite3_column_bytes(statement, 0);
        entries.emplace_back(std::string(text ? text : "", static_cast<size_t>(bytes)),
                             columnAs<Value>(statement, 1));
    }
    // A read error ends the loop early; the entries collected up to then are still returned.
    if (rc != SQLITE_DONE) reportReadFailure(rc);
    return entries;
}

std::vector<std::pair<std::string, int>> Prefs::all() const { return entries<int>(); }
std::vector<std::pair<std::string, std::int64_t>> Prefs::allInt64() const { return entries<std::int64_t>(); }

const fs::path& Prefs::path() const { return path_; }

// Tries each source in turn and returns an empty path when none gives a home, which open() answers
// with an in-memory store. With XDG_DATA_HOME unset or relative and HOME=/home/user, the result is
// /home/user/.local/share/pocketputt/prefs.sqlite3.
fs::path Prefs::defaultPath() {
    const fs::path tail = fs::path("pocketputt") / "prefs.sqlite3";
    if (auto dataHome = absoluteFromEnv("XDG_DATA_HOME")) return *dataHome / tail;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / tail;
    if (auto passwdHome = homeFromPasswd()) return *passwdHome / ".local" / "share" / tail;
    return {};
}

}  // namespace engine
