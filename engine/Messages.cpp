/*
 * Runs a named operation on the components of one object, at once and in list order. The overloads
 * without a MessageArg wrap their value in one, forward it and drop the count.
 */
#include "engine/Messages.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

int sendMessage(GameObject& target, std::string_view name, const MessageArg& arg) {
    int ran = 0;
    // Index loop: a receiver may add components (a screen adding the next screen).
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        // The list is read afresh on each pass because an added component can reallocate it; the
        // component itself stays where it is on the heap.
        Component* c = target.components()[i].get();
        if (c->isRemoved()) continue;
        const MessageInfo* m = c->classInfo().findMessage(name);
        if (!m) continue;
        // A receiver skipped here is not counted, so if it was the sole match the error below is
        // logged as well.
        if (m->argument != MessageArg::Kind::None && arg.kind == MessageArg::Kind::None) {
            log::error("Message \"" + std::string(name) + "\" to \"" + target.name + "\" needs an argument");
            continue;
        }
        m->invoke(*c, arg);
        ++ran;
    }
    if (ran == 0) log::error("SendMessage \"" + std::string(name) + "\" has no receiver on \"" + target.name + "\"");
    return ran;
}
void sendMessage(GameObject& t, std::string_view n) { sendMessage(t, n, MessageArg::none()); }
void sendMessage(GameObject& t, std::string_view n, int a) { sendMessage(t, n, MessageArg::of(a)); }
void sendMessage(GameObject& t, std::string_view n, float a) { sendMessage(t, n, MessageArg::of(a)); }

}  // namespace engine
