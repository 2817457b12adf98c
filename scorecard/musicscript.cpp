#include "scorecard/musicscript.h"

#include "engine/Engine.h"

ENGINE_REGISTER(musicscript)

void musicscript::Awake() { engine::dontDestroyOnLoad(gameObject()); }
