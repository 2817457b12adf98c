// The sound toggle in the top-right corner: switches the music between 0.4
// and silence and shows "Sound" or "NoSound" to match. It lives on the music
// player, so it is there on every screen, and hides while a level loads.
// It also keeps the device's screen from dimming for the whole run.
#pragma once
#include <memory>

#include "screens/Menu.h"

class MuteButton : public Menu {
    ENGINE_CLASS(MuteButton)
public:
    static constexpr float kMusicVolume = 0.4f;

    bool amazonAppStore = false;                      // store-edition flag; not read
    std::shared_ptr<engine::Texture> buttonMute;      // shown while the music plays
    std::shared_ptr<engine::Texture> buttonUnmute;    // shown while the music is muted

    static void describe(engine::ClassBuilder<MuteButton>& c);

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    void toggle();

    bool sound = false;                               // true while the toggle has muted the music
    std::shared_ptr<engine::Texture> tex;             // the picture drawn now
};
