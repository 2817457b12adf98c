/*
 * Calls for the keeper once at start and discards the result.
 */
#include "coinrun/MenuMusic.h"

#include "services/Utility.h"

ENGINE_REGISTER(MenuMusic)

void MenuMusic::Start() { Utility::instance(); }
