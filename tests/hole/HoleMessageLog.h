// Test-only stand-in for the menu host and skin applier on the hole manager's
// object: records every message the hole manager sends, in order.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

class HoleMessageLog : public engine::Behaviour {
    ENGINE_CLASS(HoleMessageLog)
public:
    static inline std::vector<std::string> received;

    void AddMenuIngame() { received.push_back("AddMenuIngame"); }
    void SetShotsLeft(int n) { received.push_back("SetShotsLeft " + std::to_string(n)); }
    void SetBallSkin() { received.push_back("SetBallSkin"); }
    void RemoveMenuIngame() { received.push_back("RemoveMenuIngame"); }
    void AddMenuCleared() { received.push_back("AddMenuCleared"); }
    void AddMenuGameOver() { received.push_back("AddMenuGameOver"); }

    static void describe(engine::ClassBuilder<HoleMessageLog>& c);
};
