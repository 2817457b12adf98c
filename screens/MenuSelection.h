// The ball skin store: one skin model at a time on its plinth, browsed with
// the arrows and chosen with "Select", with the player's credits above.
// The camera glides over to the models when the store opens.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "screens/Menu.h"
#include "screens/Selector.h"

class MenuSelection : public Menu {
    ENGINE_CLASS(MenuSelection)
public:
    std::shared_ptr<engine::Texture> leftButton;   // previous skin
    std::shared_ptr<engine::Texture> rightButton;  // next skin
    engine::Ref<Selector> selector;                // the catalogue
    std::int64_t credits = 0;                      // read once, when the store opens

    // Draws the store and handles its buttons.
    void Selection();

    static void describe(engine::ClassBuilder<MenuSelection>& c);
    bool GoBack() override;   // the back key: to the main menu screen

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    void drawChooseButton(Selector& catalogue, engine::Rect r);
    void drawArrow(engine::Rect r, const std::shared_ptr<engine::Texture>& picture, Selector& catalogue, int step);
};
