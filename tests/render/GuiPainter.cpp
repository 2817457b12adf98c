/*
 * Registers GuiPainter with the engine in one source file, outside its header.
 */
#include "render/GuiPainter.h"

namespace rendertest {
ENGINE_REGISTER(GuiPainter)
}
