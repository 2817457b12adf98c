/*
 * Turns the coin a little each frame and, on the car's first touch, reports it to the current
 * manager before destroying the object.
 */
#include "coinrun/Coin.h"

#include "coinrun/CoinRunNames.h"
#include "coinrun/DGameManager.h"
#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Time.h"

ENGINE_REGISTER(Coin)

void Coin::describe(engine::ClassBuilder<Coin>& c) {
    c.field("spinSpeed", &Coin::spinSpeed, "degrees per second").field("pickedUp", &Coin::pickedUp);
}

void Coin::Update() { transform().rotateAboutOwnVertical(spinSpeed * engine::time().deltaTime); }

void Coin::OnTriggerEnter(engine::GameObject& other) {
    if (pickedUp || !other.compareTag(coinrun::kCarTag)) return;
    pickedUp = true;
    // With no manager to tell, the coin still goes, uncounted.
    if (DGameManager* manager = DGameManager::instance.get()) manager->AddCoin();
    engine::destroy(gameObject());
}
