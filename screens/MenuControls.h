// The controls help a level opens with: "Controls:", the author's pictures of
// the left-hand and right-hand controls, and "Start". The game stands still
// (speed 0) from the screen's set-up until "Start", with the touch controls
// put away under the pictures.
#pragma once
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "screens/Menu.h"

class JoystickCS;

class MenuControls : public Menu {
    ENGINE_CLASS(MenuControls)
public:
    std::shared_ptr<engine::Texture> credit;   // not used
    std::shared_ptr<engine::Texture> left;     // drawn on the left
    std::shared_ptr<engine::Texture> right;    // drawn on the right

    void OnDestroy() override;
    static void describe(engine::ClassBuilder<MenuControls>& c);

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    static constexpr float kPictureGap = 10;   // pixels between a fitted picture and "Start"

    engine::Rect pictureRect(float x) const;
    void releaseGame();
    void putTouchControlsAway();
    void bringTouchControlsBack();
    bool holdingGame_ = false;
    std::vector<engine::Ref<JoystickCS>> putAway_;   // the touch controls this screen switched off
};
