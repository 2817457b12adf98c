/*
 * Pairs each sound's name with its maker function and the sample rate that maker renders at; a
 * rate differing from the maker's own kRate would shift pitch and length.
 */
#include "SoundList.h"

#include "Effects.h"
#include "Music.h"

namespace soundgen {

const std::vector<SoundRecipe>& allSounds() {
    static const std::vector<SoundRecipe> sounds{
        {"BallHit", kEffectRate, makeBallHit},
        {"BallInHole", kEffectRate, makeBallInHole},
        {"Applause", kEffectRate, makeApplause},
        {"OutOfCourse", kEffectRate, makeOutOfCourse},
        {"CoinPickUp", kEffectRate, makeCoinPickUp},
        {"ButtonClick", kEffectRate, makeButtonClick},
        {"Music", kMusicRate, makeMusic},
    };
    return sounds;
}

}  // namespace soundgen
