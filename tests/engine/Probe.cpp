/*
 * Registers both test behaviours and lists, by string name, the Probe fields, messages and static
 * member open to the engine; Echo's list is in the header.
 */
#include "engine/Probe.h"

namespace testsupport {
using engine::ClassBuilder;
ENGINE_REGISTER(Probe)
ENGINE_REGISTER(Echo)

void Probe::describe(ClassBuilder<Probe>& c) {
    c.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("target", &Probe::target)
        .field("points", &Probe::points)
        .message("Ping", &Probe::Ping)
        .message("Num", &Probe::Num)
        .message("Val", &Probe::Val)
        .statics("classWide", &Probe::classWide);
}
}  // namespace testsupport
