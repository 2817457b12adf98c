/*
 * Turns argv into an Options, with CLI11 supplying the option table, the help text and the range
 * checks. Most options are bound straight to fields of the caller's Options, so a field keeps its
 * default when its option is absent. --size goes through a local string that is split after the
 * parse. An empty result tells the caller to go on and run; a number tells it to leave at once
 * with that exit code.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

#include "app/DesktopControls.h"
#include "app/Options.h"
#include "app/Version.h"

namespace app {

namespace {
// All of `text` as a whole number that fits an int ("12abc" and "" are none).
bool wholeNumber(std::string_view text, int& out) {
    // from_chars also succeeds when only the start of the text is a number, so the end pointer has
    // to be compared too. A minus sign passes here; the size limits below turn such a value away.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"Pocket Putt: 3D mini-golf. Turn the aim with the stick, tap the shot button to charge, tap again to strike."};
    cli.set_version_flag("--version", versionText());
    cli.footer(kDesktopControlsHelp);
    cli.add_flag("--headless", o.headless, "Run without a window: fixed frame time, the log on stderr");
    cli.add_option("--dt", o.dt, "Fixed frame duration in seconds (headless default 1/60; in the window it replaces the real clock)")->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size, "Screen size WxH in pixels (default: the window as it was left, else 1280x720)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start full screen at the desktop's resolution (F11 or Alt+Enter toggles it)");
    cli.add_option("--prefs", o.prefsPath, "Preferences file (default: in the user's data folder)");
    cli.add_option("--assets", o.assetsDir, "Another assets folder (mods, tests)");
    cli.add_option("--game", o.game, "Which build list to play: assets/games/NAME.json (default: default)");
    cli.add_option("--scene", o.scene, "Start in this scene, by name or build index, instead of index 0");
    cli.add_option("--replay", o.replayFile, "Take input from a replay script");
    cli.add_option("--record", o.recordFile, "Record this session's input as a replay script");
    cli.add_option("--dump", o.dumpFile, "At the end of the run write the game's state as JSON");
    cli.add_option("--screenshot", o.screenshotFile, "At the end of the run write a PNG of the last frame");
    cli.add_flag("--stats", o.stats, "At exit print frame-time figures");
    cli.add_flag("--debug-view", o.debugView, "Draw editor markers (trigger volumes, exits, the start, the fall limit)");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--msaa", o.msaa, "Multisampling samples for the window (0 for none; default 4, or none where OpenGL draws in software)")->check(CLI::Range(0, 16));
    // The checks on --size sit inside the try so that their errors leave by the same way as
    // CLI11's own.
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            const auto x = size.find('x');
            if (x == std::string::npos) throw CLI::ValidationError("--size", "expected WxH, for example 1280x720");
            // "1280x720" splits at the first x into 1280 and 720. "1280x720x2" is refused, because
            // "720x2" is not a whole number. The width may already have been overwritten when the
            // height fails, but then the caller gets an exit code.
            if (!wholeNumber(std::string_view(size).substr(0, x), o.width) || !wholeNumber(std::string_view(size).substr(x + 1), o.height))
                throw CLI::ValidationError("--size", "expected WxH, for example 1280x720");
            o.sizeGiven = true;
            if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
                throw CLI::ValidationError("--size", "each side must be 64 to 16384 pixels");
        }
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version as well. exit prints the fitting text and returns
        // 0 for those two, and a nonzero code for an error.
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
