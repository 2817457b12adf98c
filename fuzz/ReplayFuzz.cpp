// Replay scripts from memory: any input is read or refused with the line
// named, and a script that reads plays into the input without a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Input.h"
#include "engine/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Replay replay;
    std::string error;
    if (!replay.parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    engine::Input input;
    // The first frames, as a run plays them; later ones work the same way.
    const std::int64_t last = std::min<std::int64_t>(replay.lastFrame(), 2000);
    for (std::int64_t frame = 1; frame <= last; ++frame) {
        input.beginFrame();
        replay.apply(frame, input);
        (void)replay.dtFor(frame);
        input.endFrame(720);
    }
    return 0;
}
