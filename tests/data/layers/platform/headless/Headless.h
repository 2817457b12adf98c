#pragma once
#include "platform/Platform.h"
#include "platform/gl/GlMeshes.h"
