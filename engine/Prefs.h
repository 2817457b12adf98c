// The player's preferences and bests: integers by string key, kept in one
// SQLite file in the user's data folder. Every write commits on its own, so a
// crash right after a change loses nothing. A file we cannot use is moved
// aside rather than deleted, and the game keeps running on a fresh store (or,
// if even that fails, on an in-memory one). The file stays locked while open,
// so reads during play cost no system calls.
//
// Used from the game thread only; not thread-safe.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct PrefsStore;  // the connection and its cached statements, defined in Prefs.cpp
}

class Prefs {
public:
    // Bump when the layout changes and add a step to the migration list.
    static constexpr int kSchemaVersion = 1;

    Prefs();  // starts as an in-memory store
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // How long open() waits for a file another program holds locked (the game
    // keeps its store locked while it runs). Applies to later open() calls.
    void setBusyTimeout(std::chrono::milliseconds timeout) { busyTimeout_ = timeout; }

    // Opens or creates the store at path, creating missing folders. A damaged
    // file is renamed to "<path>.damaged" (or ".damaged-2", "-3", ...) and a
    // fresh store takes its place. Returns false only when it had to fall back
    // to memory, in which case changes are not saved. That includes a file held
    // by another running copy of the game, which is left untouched.
    bool open(const std::filesystem::path& path);
    void openInMemory();

    int getInt(std::string_view key) const;  // missing key -> 0; beyond an int, clamped
    void setInt(std::string_view key, int value);
    // The same store read and written as 64-bit integers (SQLite keeps every
    // integer so), for values such as a balance that may outgrow an int.
    std::int64_t getInt64(std::string_view key) const;  // missing key or not an integer -> 0
    void setInt64(std::string_view key, std::int64_t value);
    // Adds `amount` to the stored value, stopping at the 64-bit limits rather
    // than wrapping round; returns the value saved.
    std::int64_t addInt64(std::string_view key, std::int64_t amount);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    std::vector<std::pair<std::string, int>> all() const;  // sorted by key (byte order), values as getInt
    std::vector<std::pair<std::string, std::int64_t>> allInt64() const;  // the same, values as getInt64

    const std::filesystem::path& path() const;  // empty when in memory
    bool inMemory() const { return path_.empty(); }

    // $XDG_DATA_HOME/pocketputt/prefs.sqlite3, else
    // $HOME/.local/share/pocketputt/prefs.sqlite3 (HOME from the user database
    // if unset); empty if no home is known.
    static std::filesystem::path defaultPath();

private:
    void close();
    void adopt(std::unique_ptr<detail::PrefsStore> store, const std::filesystem::path& path);
    bool fallBackToMemory(const std::filesystem::path& path, std::string_view reason);
    int busyTimeoutMs() const;
    std::string storeName() const;  // for log lines
    void reportReadFailure(int code) const;
    // The stored value of `key` (0 if it is no integer); false when there is none.
    bool readValue(std::string_view key, std::int64_t& value) const;
    template <class Value>
    std::vector<std::pair<std::string, Value>> entries() const;

    std::unique_ptr<detail::PrefsStore> store_;
    std::filesystem::path path_;
    std::chrono::milliseconds busyTimeout_{1000};  // covers a backup tool or sqlite3 shell reading it
    mutable bool readFailureReported_ = false;
};

// The running engine's preferences.
Prefs& prefs();

}  // namespace engine
