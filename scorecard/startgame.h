// Makes sure one scorecard keeper and one music object exist, whichever scene
// of the scorecard mode is loaded first.
#pragma once
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Resources.h"

class startgame : public engine::Behaviour {
    ENGINE_CLASS(startgame)
public:
    std::shared_ptr<engine::Template> game;
    std::shared_ptr<engine::Template> music;

    void Awake() override;
    static void describe(engine::ClassBuilder<startgame>& c);

private:
    static void cloneUnlessTagged(const std::shared_ptr<engine::Template>& t, std::string_view tag);
};
