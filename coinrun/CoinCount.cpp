/*
 * Copies the manager's two counts into the label, using the last pair written to detect a change.
 */
#include "coinrun/CoinCount.h"

#include <string>

#include "coinrun/DGameManager.h"
#include "engine/Object.h"
#include "engine/ui/UiText.h"

ENGINE_REGISTER(CoinCount)

void CoinCount::LateUpdate() {
    const DGameManager* manager = DGameManager::instance.get();
    engine::UiText* label = gameObject().getComponent<engine::UiText>();
    // Both shown values start at -1, so even 0/0 is written once.
    if (!manager || !label || (manager->currentCoins == shownCoins_ && manager->maxCoins == shownOf_)) return;
    shownCoins_ = manager->currentCoins;
    shownOf_ = manager->maxCoins;
    label->setText("Coins " + std::to_string(shownCoins_) + "/" + std::to_string(shownOf_));
}
