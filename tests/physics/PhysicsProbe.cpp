/*
 * Registers the probe with the engine and counts exact matches in its log.
 */
#include "physics/PhysicsProbe.h"

#include <algorithm>

namespace testsupport {

ENGINE_REGISTER(PhysicsProbe)

int PhysicsProbe::count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

}  // namespace testsupport
