#include "bench/MonkeyPlayer.h"

#include <algorithm>
#include <vector>

namespace bench {

namespace {
// Phone shapes both ways up, a desktop window, and the smallest the game allows.
constexpr std::array<std::pair<int, int>, 6> kScreens{{
    {1280, 720}, {2400, 1080}, {1080, 2400}, {1920, 1080}, {800, 600}, {64, 64}}};
}  // namespace

float MonkeyPlayer::play(engine::Engine& e) {
    if (chance(0.003)) resize(e);
    if (!fingers_[0].down && chance(0.04)) clickAButton(e);
    for (int id = 0; id < int(fingers_.size()); ++id) moveFinger(e, id);
    pressKeys(e);
    return frameDuration();
}

void MonkeyPlayer::moveFinger(engine::Engine& e, int id) {
    Finger& f = fingers_[std::size_t(id)];
    engine::Touch t;
    t.fingerId = id;
    if (!f.down) {
        if (!chance(id == 0 ? 0.05 : 0.01)) return;
        f = {true, landing(e), between(1, 90)};
        t.phase = engine::TouchPhase::Began;
    } else if (--f.framesLeft <= 0) {
        f.down = false;
        t.phase = chance(0.1) ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended;
    } else if (chance(0.6)) {
        const engine::Vec2 step{uniform(-40, 40), uniform(-40, 40)};
        t.deltaPosition = step;
        f.at += step;
        t.phase = engine::TouchPhase::Moved;
    } else {
        t.phase = engine::TouchPhase::Stationary;
    }
    t.position = f.at;
    e.input.setTouch(t);
}

// Anywhere, or more often where a player's thumbs rest: the lower corners,
// where the stick and the shot button sit.
engine::Vec2 MonkeyPlayer::landing(const engine::Engine& e) {
    const float w = float(e.app.screenWidth), h = float(e.app.screenHeight);
    if (chance(0.4)) return {uniform(0, w), uniform(0, h)};
    const float x = uniform(0, w * 0.3f);
    return {chance(0.5) ? x : w - x, uniform(0, h * 0.45f)};
}

bool MonkeyPlayer::clickAButton(engine::Engine& e) {
    std::vector<engine::Rect> buttons;
    for (const engine::GuiDrawCommand& c : e.lastGui())
        if (c.kind == engine::GuiDrawKind::Button && c.enabled) buttons.push_back(c.rect);
    if (buttons.empty()) return false;
    const engine::Rect& r = buttons[std::size_t(between(0, int(buttons.size()) - 1))];
    // GUI rectangles run from the top-left, touches from the lower-left.
    fingers_[0] = {true, {r.x + r.width / 2, float(e.app.screenHeight) - (r.y + r.height / 2)}, 1};
    engine::Touch t;
    t.fingerId = 0;
    t.position = fingers_[0].at;
    t.phase = engine::TouchPhase::Began;
    e.input.setTouch(t);
    return true;
}

void MonkeyPlayer::pressKeys(engine::Engine& e) {
    for (int k = 0; k < int(engine::Key::Count); ++k) {
        int& left = keyFramesLeft_[std::size_t(k)];
        if (left > 0 && --left == 0) e.input.setKey(engine::Key(k), false);
        else if (left == 0 && chance(0.004)) {
            left = between(1, 60);
            e.input.setKey(engine::Key(k), true);
        }
    }
}

void MonkeyPlayer::resize(engine::Engine& e) {
    const auto [w, h] = kScreens[std::size_t(between(0, int(kScreens.size()) - 1))];
    e.app.screenWidth = w;
    e.app.screenHeight = h;
}

float MonkeyPlayer::frameDuration() {
    if (chance(0.01)) return uniform(0.1f, 1.0f);     // a hitch: the device was busy
    if (chance(0.005)) return 0.0001f;                // the shortest frame the game takes
    return 1.0f / 60.0f;
}

}  // namespace bench
