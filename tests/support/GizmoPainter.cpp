/*
 * Holds the ENGINE_REGISTER line for the test behaviour its header defines.
 */
#include "support/GizmoPainter.h"

namespace testsupport {
ENGINE_REGISTER(GizmoPainter)
}
