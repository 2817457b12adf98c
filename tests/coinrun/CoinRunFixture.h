// A coin level built in code: a manager with its audio source, a car, some
// coins and the "MobileControls" object, on the real assets.
#pragma once
#include <string>

#include "coinrun/CoinCar.h"
#include "coinrun/DGameManager.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "support/EngineFixture.h"

namespace coinruntest {

// Tests set activeIndex first if they need another level, call level(), and then run frames, since
// the manager looks up its coins and car on the first frame and not when it is added.
class CoinRunFixture : public testsupport::EngineFixture {
protected:
    DGameManager& level(float seconds, int coinCount, bool withCar = true) {
        e.scenes.setBuildList("coinrun", {"CoinRun Menu", "Coin Level 1", "Coin Level 2", "Coin Level 3"});
        e.scenes.setActive(activeIndex, "Coin Level");
        if (withCar) {
            engine::GameObject& car = e.objects.create("Car");
            car.tag = "car";
            carScript = car.addComponent<CoinCar>();
        }
        for (int i = 0; i < coinCount; ++i) e.objects.create("Coin " + std::to_string(i + 1)).tag = "Coin";
        e.objects.create("MobileControls");
        engine::GameObject& o = e.objects.create("Coin Manager");
        o.addComponent<engine::AudioSource>();
        DGameManager* m = o.addComponent<DGameManager>();
        // Set after the component is added but before a frame runs, so the countdown starts from
        // this value.
        m->time = seconds;
        return *m;
    }
    bool drew(const std::string& text) const {
        for (const engine::GuiDrawCommand& c : e.lastGui())
            if (c.text == text) return true;
        return false;
    }
    // Counts the starts of the pick-up clip alone, so other sounds, such as music, do not disturb
    // the figure.
    int pickUpSounds() const {
        int n = 0;
        for (const auto& s : e.audio.started()) n += s.clip == "CoinPickUp";
        return n;
    }

    // Build index given to the active scene by the next level() call; clearing the level stores it
    // as the "level" record.
    int activeIndex = 1;
    // Set only when level() makes a car, so it stays null in a test that asks for none.
    CoinCar* carScript = nullptr;
};

}  // namespace coinruntest
