// Test behaviours that write down every call they get.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace testsupport {

// An inline function has a single static list for the whole program, so calls from any source file
// land in one order. Nothing here empties it; a test that needs a fresh list must clear it through
// the reference.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class Probe : public engine::Behaviour {
    ENGINE_CLASS(Probe)
public:
    int count = 0;
    float speed = 0;
    std::string label;
    engine::ObjectRef target;
    std::vector<engine::Vec3> points;
    // Shared by all Probes, so a changed value stays for later tests.
    static inline int classWide = 7;

    void Awake() override { note("Awake"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnGUI() override { note("OnGUI"); }
    void OnPreRender() override { note("OnPreRender"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnLevelLoaded(int i) override { note("OnLevelLoaded " + std::to_string(i)); }
    void Ping() { note("Ping"); }
    void Num(int v) { note("Num " + std::to_string(v)); }
    // std::to_string prints six decimals, so 1.5 is noted as "Val 1.500000".
    void Val(float v) { note("Val " + std::to_string(v)); }
    // An object "Ball" with label "a" gives "Ball.a:Start"; with no label the dot stays, as in
    // "Ball.:Start".
    void note(const std::string& what) { calls().push_back(gameObject().name + "." + label + ":" + what); }
    static void describe(engine::ClassBuilder<Probe>& c);
};

// A second receiver of "Ping".
class Echo : public engine::Behaviour {
    ENGINE_CLASS(Echo)
public:
    void Ping() { calls().push_back(gameObject().name + ":Echo"); }
    static void describe(engine::ClassBuilder<Echo>& c) { c.message("Ping", &Echo::Ping); }
};

}  // namespace testsupport
