/*
 * Registers the log component and binds each message name to the method that records it, so
 * messages sent by name to its object reach the list.
 */
#include "hole/HoleMessageLog.h"

ENGINE_REGISTER(HoleMessageLog)

void HoleMessageLog::describe(engine::ClassBuilder<HoleMessageLog>& c) {
    c.message("AddMenuIngame", &HoleMessageLog::AddMenuIngame)
        .message("SetShotsLeft", &HoleMessageLog::SetShotsLeft)
        .message("SetBallSkin", &HoleMessageLog::SetBallSkin)
        .message("RemoveMenuIngame", &HoleMessageLog::RemoveMenuIngame)
        .message("AddMenuCleared", &HoleMessageLog::AddMenuCleared)
        .message("AddMenuGameOver", &HoleMessageLog::AddMenuGameOver);
}
