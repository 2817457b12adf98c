/*
 * On awaking, clones the keeper and music templates unless objects with their tags already exist.
 * The tag search is what prevents duplicates when another scene carrying this component loads.
 */
#include "scorecard/startgame.h"

#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/SceneFile.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(startgame)

void startgame::describe(engine::ClassBuilder<startgame>& c) {
    c.field("game", &startgame::game).field("music", &startgame::music);
}

void startgame::Awake() {
    cloneUnlessTagged(game, scene::tags::kScorecardKeeper);
    cloneUnlessTagged(music, scene::tags::kScorecardMusic);
}

// The surviving clones of an earlier load are found by their tags.
void startgame::cloneUnlessTagged(const std::shared_ptr<engine::Template>& t, std::string_view tag) {
    // Checked before the template, so a missing template is logged only when a clone is needed.
    if (engine::findWithTag(tag)) return;
    if (!t) {
        engine::log::error("startgame: no template for the object tagged \"" + std::string(tag) + "\", skipped");
        return;
    }
    engine::instantiate(*t, {0, 0, 0}, engine::Quat{1, 0, 0, 0});
}
