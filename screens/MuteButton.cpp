/*
 * Draws the sound picture in the corner and lets a press on it mute or restore the music.
 * StartScreen loads both pictures before the first draw; after that DrawScreen shows the current
 * one and calls toggle on a press. The flag, the volume and the picture change together in toggle,
 * which keeps them in step.
 */
#include "screens/MuteButton.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(MuteButton)

void MuteButton::describe(engine::ClassBuilder<MuteButton>& c) {
    describeMenu(c);
    c.field("amazonAppStore", &MuteButton::amazonAppStore)
        .field("sound", &MuteButton::sound)
        .field("buttonMute", &MuteButton::buttonMute)
        .field("buttonUnmute", &MuteButton::buttonUnmute)
        .field("tex", &MuteButton::tex);
}

// The mute state is never saved: every run starts playing, showing "Sound".
void MuteButton::StartScreen() {
    buttonMute = LoadTexture(scene::resources::kSoundOn);
    buttonUnmute = LoadTexture(scene::resources::kSoundOff);
    tex = buttonMute;
    engine::app().sleepTimeout = engine::App::kNeverSleep;
}

void MuteButton::DrawScreen() {
    const Utility* keeper = util.get();
    if (keeper && keeper->loading) return;   // the loading screen covers everything

    engine::Gui& g = engine::gui();
    const float W = float(engine::app().screenWidth);
    // A square anchored to the right edge: at width 800 and buttonHeight 60 it starts at x = 730,
    // leaving 10 pixels free.
    const engine::Rect r{W - buttonHeight - 10, 10, buttonHeight, buttonHeight};
    g.drawTexture(r, tex);
    // The picture is the face; the button over it is only there to be pressed.
    g.setColor({1, 1, 1, 0});
    if (g.button(r, "")) toggle();
    // The GUI's colour outlasts this method, so the zero alpha must be undone or later drawing
    // would be invisible too.
    g.setColor(engine::Color::white());
    g.setSkin(gS);
}

void MuteButton::toggle() {
    // The old state decides what follows: if it was muted, the volume returns to 0.4 and the
    // playing picture comes back.
    const bool wasMuted = sound;
    sound = !sound;
    engine::AudioSource* music = gameObject().getComponent<engine::AudioSource>();
    if (!music) {
        engine::log::error("MuteButton: \"" + gameObject().name + "\" has no AudioSource to mute");
    } else {
        music->setVolume(wasMuted ? kMusicVolume : 0.0f);
    }
    tex = wasMuted ? buttonMute : buttonUnmute;
}
