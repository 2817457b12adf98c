#pragma once
#include <SDL.h>
#include "platform/sdl/SdlPresenter.h"
#include "hole/Ball.h"
