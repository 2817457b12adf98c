// The controls help a level opens with: "Controls:", the author's pictures of
// the left-hand and right-hand controls, and "Start". The game stands still
// (speed 0) from the screen's set-up until "Start".
#pragma once
#include <memory>

#include "screens/Menu.h"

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
    void releaseGame();
    bool holdingGame_ = false;
};
