#pragma once
#include "engine/Component.h"
#include "screens/Menu.h"
#include "platform/gl/SceneRenderer.h"
#include <epoxy/gl.h>
