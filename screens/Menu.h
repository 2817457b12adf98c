// The frame every screen is built on: the shared skin and pictures, the way to
// the persistent keeper, a layout grid in tenths of the screen recomputed on
// every GUI pass, outlined captions and the four shared framed buttons.
//
// A screen derives from Menu and overrides StartScreen() (its own set-up,
// after Menu's) and DrawScreen() (its own GUI step, after Menu's has set the
// skin, fonts and grid for this pass). Menu keeps Start and OnGUI to itself,
// so no screen can forget the frame's part or run it in the wrong order.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Gui.h"
#include "engine/Resources.h"
#include "services/Utility.h"

class Menu : public engine::Behaviour {
public:
    static constexpr float kBaseFontSize = 0.037f;   // of the screen width
    static constexpr float kCaptionMargin = 0.1f;    // of a framed button's width, kept clear on each side of its caption

    engine::Ref<Utility> util;                       // the keeper on "Music(Clone)"
    std::shared_ptr<engine::Template> musicP;        // "Music", only when this screen had to make the player
    std::shared_ptr<engine::GuiSkin> gS;             // "TP", the skin of every screen
    std::shared_ptr<engine::Texture> googlePlayImage;  // store-page badge; no screen draws it
    std::string playStoreLink;                       // no screen opens it
    std::shared_ptr<engine::Texture> logo;           // title picture of the main menu
    std::shared_ptr<engine::Texture> gameIcon;       // editor value, not read
    std::string gameLink;                            // editor value, not read
    std::shared_ptr<engine::Texture> button;         // background of every framed button
    bool amazon = false;                             // copied from the keeper; nothing reads it
    float fontSize = 0;                              // base font size, a fraction of the screen width
    int relWidth = 0;                                // grid column, pixels (a tenth of the width)
    int relHeight = 0;                               // grid row, pixels (a tenth of the height)
    float buttonWidth = 0;                           // pixels
    float buttonHeight = 0;                          // pixels, from the width
    float buttonSpacing = 0;                         // pixels between stacked buttons, from the height

    void Start() final;
    void OnGUI() final;

    // Captions: a black outline (the label style's current colour), and with a white fill.
    void DrawOutline(engine::Rect r, std::string_view text);
    void OutlinedText(engine::Rect r, std::string_view text);
    void DrawFreeGame(engine::Rect r);
    // The shared framed buttons; each returns true on the pass it is clicked.
    bool MainMenuButton(engine::Rect r);
    bool RetryButton(engine::Rect r);
    bool PlayButton(engine::Rect r);
    bool QuitButton(engine::Rect r);

    // The back key, in the main menu scene: a screen one step from the main
    // menu screen goes back to it (as its own "Main Menu" would) and returns
    // true; the others return false, and the keeper quits.
    virtual bool GoBack() { return false; }

    // Registers Menu's editor fields on a screen class, in declaration order.
    template <class T>
    static void describeMenu(engine::ClassBuilder<T>& c);

protected:
    virtual void StartScreen() {}
    virtual void DrawScreen() = 0;

    // The button picture, the caption's outline and a button over both. A
    // caption too wide for the frame is drawn smaller, to keep its margin.
    bool FramedButton(engine::Rect r, std::string_view caption);
    // The button font's size at which a caption keeps its margin inside a frame
    // of this width: the current size, or smaller for a long caption.
    int CaptionFontSize(float frameWidth, std::string_view caption);
    // "Store" of the end-of-level screens: the main menu, opened on the skin chooser.
    bool StoreButton(engine::Rect r);
    // A caption outlined in black and filled in `fill`; the label colour is black afterwards.
    void FilledCaption(engine::Rect r, std::string_view text, engine::Color fill);
    // A picture by name; a missing one is logged and leaves the field empty.
    static std::shared_ptr<engine::Texture> LoadTexture(std::string_view name);
    // Label and button fonts back to the base size for this screen width.
    void ResetFontSizes();
    int BaseFontPixels() const;
    // The grid of tenths is drawn for screens up to 16:9 across; wider ones
    // (phones at 19.5:9 and 20:9) have too little height for some of it.
    static bool WiderThanTheGrid();
    // Replaces this screen by a screen class that may be built by another part
    // of the game; logs an error and stays when that class doesn't exist.
    void SwitchToScreen(std::string_view className);

private:
    void loadSharedResources();
    void findKeeper();
};

template <class T>
void Menu::describeMenu(engine::ClassBuilder<T>& c) {
    c.field("util", &Menu::util)
        .field("musicP", &Menu::musicP)
        .field("gS", &Menu::gS)
        .field("googlePlayImage", &Menu::googlePlayImage)
        .field("playStoreLink", &Menu::playStoreLink)
        .field("logo", &Menu::logo)
        .field("gameIcon", &Menu::gameIcon)
        .field("gameLink", &Menu::gameLink)
        .field("button", &Menu::button)
        .field("amazon", &Menu::amazon)
        .field("fontSize", &Menu::fontSize, "fraction of the screen width")
        .field("relWidth", &Menu::relWidth, "pixels")
        .field("relHeight", &Menu::relHeight, "pixels")
        .field("buttonWidth", &Menu::buttonWidth, "pixels")
        .field("buttonHeight", &Menu::buttonHeight, "pixels")
        .field("buttonSpacing", &Menu::buttonSpacing, "pixels");
}
