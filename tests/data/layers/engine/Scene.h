#pragma once
#include <vector>
#include "engine/Math.h"
#include "hole/ballControl.h"
#include <SDL.h>
