// The monkey's hands: seeded random touches and drags of up to two fingers,
// keys held and let go, clicks on the buttons the last GUI pass drew, screen
// size changes and frame-time spikes. One call feeds one frame's input.
#pragma once
#include <array>
#include <random>

#include "engine/Engine.h"

namespace bench {

class MonkeyPlayer {
public:
    explicit MonkeyPlayer(unsigned seed) : random_(seed) {}

    // This frame's input, between the input's beginFrame and endFrame; may
    // change the screen size. Returns the frame's duration, seconds.
    float play(engine::Engine& e);

private:
    struct Finger {
        bool down = false;
        engine::Vec2 at{0, 0};
        int framesLeft = 0;   // until it lifts
    };
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void moveFinger(engine::Engine& e, int id);
    engine::Vec2 landing(const engine::Engine& e);
    bool clickAButton(engine::Engine& e);   // presses finger 0 on a drawn button, if any
    void pressKeys(engine::Engine& e);
    void resize(engine::Engine& e);
    float frameDuration();

    std::mt19937 random_;
    std::array<Finger, 2> fingers_;
    std::array<int, int(engine::Key::Count)> keyFramesLeft_{};   // 0: up
};

}  // namespace bench
