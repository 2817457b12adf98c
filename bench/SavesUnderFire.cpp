// Saves under fire: plays a credit-earning replay of the real game headless
// against one preferences file, over and over, and SIGKILLs each run at a
// random moment. After every kill the file must pass SQLite's integrity
// check, the game must open it without setting it aside, and the credits
// may only have grown, by whole awards (none, or the one award of the run).
// See bench/README.md ("Saves under fire").
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/SceneTour.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Setup {
    int kills = 300;
    unsigned seed = 1;
    std::string game = POCKETPUTT_EXE;
    std::string replay = POCKETPUTT_SOURCE_DIR "/tests/data/holes/Level 1.replay";
    std::string scene = "Level 1";
    fs::path dir = fs::temp_directory_path() / "pocketputt-saves-under-fire";
};

// Starts the game on `args` with its output thrown away.
pid_t start(const Setup& s, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(s.game.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(s.game.c_str(), argv.data());
    _exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> playArgs(const Setup& s, const fs::path& prefs) {
    return {"--headless", "--scene", s.scene, "--replay", s.replay, "--prefs", prefs.string()};
}

// The file's integrity and its credits, as SQLite itself reads them.
struct Reading {
    bool intact = false;
    std::string problem;
    long long credits = 0;
};
Reading read(const fs::path& prefs) {
    Reading r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        r.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return r;
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
        r.problem = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        r.intact = r.problem == "ok";
    } else {
        r.problem = std::string("integrity check failed to run: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    sqlite3_stmt* credits = nullptr;
    if (r.intact && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Credits'", -1, &credits, nullptr) == SQLITE_OK &&
        sqlite3_step(credits) == SQLITE_ROW)
        r.credits = sqlite3_column_int64(credits, 0);
    sqlite3_finalize(credits);
    sqlite3_close(db);
    return r;
}

// The game opens the file as its own: a short run exits cleanly and leaves
// nothing beside it but SQLite's own journal (a killed run's, emptied: the
// exclusive lock keeps it between transactions). A damaged file would have
// been moved aside.
bool gameOpensIt(const Setup& s, const fs::path& prefs, std::string& problem) {
    const int status = waitFor(start(s, {"--headless", "--frames", "1", "--prefs", prefs.string()}));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        problem = "its run ended with status " + std::to_string(status);
        return false;
    }
    for (const auto& entry : fs::directory_iterator(s.dir))
        if (entry.path() != prefs && entry.path() != prefs.string() + "-journal") {
            problem = "it left " + entry.path().filename().string() + " beside it";
            return false;
        }
    return true;
}

bool parse(int argc, char** argv, Setup& s) {
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (bench::flag(argv[i], "--kills", v)) s.kills = std::atoi(v.c_str());
        else if (bench::flag(argv[i], "--seed", v)) s.seed = unsigned(std::atoi(v.c_str()));
        else if (bench::flag(argv[i], "--game", v)) s.game = v;
        else if (bench::flag(argv[i], "--replay", v)) s.replay = v;
        else if (bench::flag(argv[i], "--scene", v)) s.scene = v;
        else if (bench::flag(argv[i], "--dir", v)) s.dir = v;
        else return false;
    }
    return s.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Setup s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr, "usage: pocketputt_saves_under_fire [--kills=N] [--seed=N] [--game=EXE] [--replay=FILE] [--scene=NAME] [--dir=DIR]\n");
        return 2;
    }
    fs::remove_all(s.dir);
    fs::create_directories(s.dir);
    const fs::path prefs = s.dir / "prefs.sqlite3";

    // One whole run: how long it lasts, and the award it earns.
    const auto begun = Clock::now();
    const int whole = waitFor(start(s, playArgs(s, prefs)));
    const double runSeconds = std::chrono::duration<double>(Clock::now() - begun).count();
    const Reading first = read(prefs);
    const long long award = first.credits;
    if (!WIFEXITED(whole) || WEXITSTATUS(whole) != 0 || !first.intact || award <= 0) {
        std::fprintf(stderr, "saves under fire: the whole run earned no credits (%s)\n", first.problem.c_str());
        return 2;
    }

    std::mt19937 random(s.seed);
    std::uniform_real_distribution<double> moment(0, runSeconds * 1.2);  // some runs finish first
    long long credits = award;
    int faults = 0, awarded = 0, finished = 0;
    for (int k = 0; k < s.kills && faults == 0; ++k) {
        const pid_t pid = start(s, playArgs(s, prefs));
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        kill(pid, SIGKILL);
        const int status = waitFor(pid);
        finished += WIFEXITED(status);
        const Reading r = read(prefs);
        const long long gained = r.credits - credits;
        if (!r.intact) {
            std::printf("saves under fire: kill %d: the file is damaged: %s\n", k, r.problem.c_str());
            ++faults;
        } else if (gained != 0 && gained != award) {
            std::printf("saves under fire: kill %d: credits went from %lld to %lld (an award is %lld)\n", k, credits, r.credits, award);
            ++faults;
        } else if (std::string problem; !gameOpensIt(s, prefs, problem)) {
            std::printf("saves under fire: kill %d: the game did not open the file as it was: %s\n", k, problem.c_str());
            ++faults;
        }
        awarded += gained == award;
        credits = r.credits;
    }
    std::printf("saves under fire: %d kills (%d runs ended before theirs), %d awards of %lld kept, credits %lld, faults %d\n",
                s.kills, finished, awarded, award, credits, faults);
    if (faults == 0) fs::remove_all(s.dir);
    return faults == 0 ? 0 : 1;
}
