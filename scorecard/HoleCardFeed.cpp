#include "scorecard/HoleCardFeed.h"

#include "hole/GolfGameManager.h"
#include "hole/SceneNames.h"
#include "scorecard/game.h"

ENGINE_REGISTER(HoleCardFeed)

void HoleCardFeed::describe(engine::ClassBuilder<HoleCardFeed>& c) {
    namespace m = scene::messages;
    c.message(m::kSetShotsLeft.data(), &HoleCardFeed::SetShotsLeft)
        .message(m::kAddMenuCleared.data(), &HoleCardFeed::AddMenuCleared)
        .message(m::kAddMenuGameOver.data(), &HoleCardFeed::AddMenuGameOver)
        .message(m::kAddMenuIngame.data(), &HoleCardFeed::AddMenuIngame)
        .message(m::kRemoveMenuIngame.data(), &HoleCardFeed::RemoveMenuIngame)
        .message(m::kSetBallSkin.data(), &HoleCardFeed::SetBallSkin);
}

// The manager tells the shots left at the start and after every strike; its
// own count is the number of strikes on this hole.
void HoleCardFeed::SetShotsLeft(int) { game::noOfHits = GolfGameManager::noOfHits; }

void HoleCardFeed::AddMenuCleared() { game::isInHole = true; }

void HoleCardFeed::AddMenuGameOver() { game::isInHole = true; }
