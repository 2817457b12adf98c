/*
 * Marks its object to survive scene loads as it awakes.
 */
#include "scorecard/musicscript.h"

#include "engine/Lookups.h"

ENGINE_REGISTER(musicscript)

void musicscript::Awake() { engine::dontDestroyOnLoad(gameObject()); }
