#pragma once
#include <epoxy/gl.h>
#include "engine/Engine.h"
#include "platform/sdl/SdlPresenter.h"
#include <SDL_video.h>
