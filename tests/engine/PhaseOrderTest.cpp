// The order of calls within one phase: objects in creation order and, on one
// object, its components in their order on it. Templates rely on it: the shot
// button's Shoot comes after its JoystickCS and reads the touch the joystick
// took in the same Update. Also what a phase does with objects made or
// destroyed while it runs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Lookups.h"
#include "engine/Probe.h"
#include "support/EngineFixture.h"

namespace testsupport {

// Does one thing, once, in the named phase: what a behaviour may do to the
// scene while the engine walks it.
class Meddler : public engine::Behaviour {
    ENGINE_CLASS(Meddler)
public:
    std::string phase;
    std::function<void()> act;

    void Start() override { actIn("Start"); }
    void Update() override { actIn("Update"); }
    void LateUpdate() override { actIn("LateUpdate"); }
    void OnGUI() override { actIn("OnGUI"); }
    static void describe(engine::ClassBuilder<Meddler>&) {}

private:
    void actIn(const char* now) {
        if (act && phase == now) std::exchange(act, {})();
    }
};
ENGINE_REGISTER(Meddler)

// A second kind of probe: a scene file gives an object one component of each kind.
class OtherProbe : public Probe {
    ENGINE_CLASS(OtherProbe)
public:
    static void describe(engine::ClassBuilder<OtherProbe>& c) { c.field("label", &OtherProbe::label); }
};
ENGINE_REGISTER(OtherProbe)

}  // namespace testsupport

using namespace engine;
using testsupport::calls;
using testsupport::Meddler;
using testsupport::Probe;

namespace {

using Calls = std::vector<std::string>;

class PhaseOrderTest : public testsupport::EngineFixture {
protected:
    PhaseOrderTest() { calls().clear(); }

    Probe& addProbe(GameObject& o, const std::string& label = "") {
        auto* p = o.addComponent<Probe>();
        p->label = label;
        return *p;
    }
    // Who got `phase`, in order: "Pad.1" is the Probe labelled 1 on Pad.
    Calls callersOf(const std::string& phase) const {
        Calls out;
        for (const std::string& c : calls()) {
            const auto colon = c.find(':');
            if (c.substr(colon + 1) != phase) continue;
            std::string who = c.substr(0, colon);
            if (who.back() == '.') who.pop_back();  // an unlabelled probe
            out.push_back(who);
        }
        return out;
    }
    // Every call of one frame as "Object Call", unlabelled probes only.
    Calls frameCalls() {
        calls().clear();
        frames(1);
        Calls out;
        for (const std::string& c : calls()) out.push_back(c.substr(0, c.find('.')) + " " + c.substr(c.find(':') + 1));
        return out;
    }
};

const char* const kFramePhases[] = {"Start", "Update", "LateUpdate", "OnGUI"};

TEST_F(PhaseOrderTest, ASceneRunsEveryPhaseDownItsObjectsInFileOrderAndComponentsInTheirOrder) {
    const auto dir = testsupport::freshTempDir("phase-order");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Controls.json") << R"({"objects":[
      {"name":"Pad","components":[{"type":"Probe","label":"1"},{"type":"OtherProbe","label":"2"}],
       "children":[{"name":"Knob","components":[{"type":"Probe","label":"1"}]}]},
      {"name":"Button","components":[{"type":"OtherProbe","label":"1"},{"type":"Probe","label":"2"}]}
    ]})";
    ASSERT_TRUE(e.loadSceneFile(dir / "scenes" / "Controls.json", "Controls")) << e.lastLoadError();
    frames(1);
    const Calls expected{"Pad.1", "Pad.2", "Knob.1", "Button.1", "Button.2"};
    for (const char* phase : {"Awake", "OnLevelLoaded -1", "Start", "Update", "LateUpdate", "OnGUI"})
        EXPECT_EQ(callersOf(phase), expected) << phase;
}

// Picture-only work sees the frame's last moves and is skipped when nothing is drawn.
TEST_F(PhaseOrderTest, PreRenderRunsOnlyInDrawnFramesAfterLateUpdateAndBeforeTheSceneIsDrawn) {
    struct Recorder : Presenter {
        void renderScene() override { calls().push_back("Screen.:scene"); }
        void renderGui() override { calls().push_back("Screen.:gui"); }
    } screen;
    addProbe(e.objects.create("Pad"));
    frames(1);
    EXPECT_EQ(frameCalls(), (Calls{"Pad Update", "Pad LateUpdate", "Pad OnGUI"}));
    presenter = &screen;
    EXPECT_EQ(frameCalls(), (Calls{"Pad Update", "Pad LateUpdate", "Pad OnPreRender", "Screen scene", "Pad OnGUI", "Screen gui"}));
}

// Slots are reused, and a component can join an object long after others
// were made: neither changes the order.
TEST_F(PhaseOrderTest, ObjectsGoInCreationOrderWhateverTheirSlotAndComponentsInTheirOrderOnTheObject) {
    GameObject& gone = e.objects.create("Gone");
    GameObject& pad = e.objects.create("Pad");
    addProbe(pad, "1");
    destroy(gone);
    frames(1);
    GameObject& button = e.objects.create("Button");
    ASSERT_LT(button.ref().index, pad.ref().index) << "the button takes the freed, earlier slot";
    addProbe(button, "1");
    addProbe(pad, "2");
    calls().clear();
    frames(1);
    for (const char* phase : kFramePhases) {
        const Calls expected = std::string(phase) == "Start" ? Calls{"Pad.2", "Button.1"} : Calls{"Pad.1", "Pad.2", "Button.1"};
        EXPECT_EQ(callersOf(phase), expected) << phase;
    }
}

// The meddler is made first, so in each phase it runs before "Later".
struct DuringAPhase {
    const char* phase;
    Calls thatFrame, nextFrame;
};

TEST_F(PhaseOrderTest, AnObjectMadeDuringAPhaseWakesAtOnceAndStartsAtTheNextStartPhase) {
    const DuringAPhase cases[] = {
        // Made by a Start: another round of Starts takes it in the same frame.
        {"Start",
         {"New Awake", "Later Start", "New Start", "Later Update", "New Update", "Later LateUpdate", "New LateUpdate",
          "Later OnGUI", "New OnGUI"},
         {"Later Update", "New Update", "Later LateUpdate", "New LateUpdate", "Later OnGUI", "New OnGUI"}},
        {"Update",
         {"Later Start", "New Awake", "Later Update", "Later LateUpdate", "Later OnGUI"},
         {"New Start", "Later Update", "New Update", "Later LateUpdate", "New LateUpdate", "Later OnGUI", "New OnGUI"}},
        {"LateUpdate",
         {"Later Start", "Later Update", "New Awake", "Later LateUpdate", "Later OnGUI"},
         {"New Start", "Later Update", "New Update", "Later LateUpdate", "New LateUpdate", "Later OnGUI", "New OnGUI"}},
        {"OnGUI",
         {"Later Start", "Later Update", "Later LateUpdate", "New Awake", "Later OnGUI"},
         {"New Start", "Later Update", "New Update", "Later LateUpdate", "New LateUpdate", "Later OnGUI", "New OnGUI"}},
    };
    for (const DuringAPhase& c : cases) {
        SCOPED_TRACE(c.phase);
        e.objects.clearAll();
        auto* meddler = e.objects.create("Meddler").addComponent<Meddler>();
        addProbe(e.objects.create("Later"));
        meddler->phase = c.phase;
        meddler->act = [this] { addProbe(e.objects.create("New")); };
        EXPECT_EQ(frameCalls(), c.thatFrame);
        EXPECT_EQ(frameCalls(), c.nextFrame);
    }
}

TEST_F(PhaseOrderTest, AnObjectDestroyedDuringAPhaseGetsTheRestOfTheFramesCalls) {
    for (const char* phase : kFramePhases) {
        SCOPED_TRACE(phase);
        e.objects.clearAll();
        auto* meddler = e.objects.create("Meddler").addComponent<Meddler>();
        GameObject& later = e.objects.create("Later");
        addProbe(later);
        meddler->phase = phase;
        meddler->act = [&later] { destroy(later); };
        EXPECT_EQ(frameCalls(), (Calls{"Later Start", "Later Update", "Later LateUpdate", "Later OnGUI", "Later OnDestroy"}));
        EXPECT_EQ(find("Later"), nullptr);
        EXPECT_EQ(frameCalls(), Calls{});
    }
}

// A behaviour switched on (its own flag or its object's) joins at the next
// Start phase: another round of Starts when a Start switched it on, the next
// frame otherwise. Once off, it gets no call from then on.
TEST_F(PhaseOrderTest, ABehaviourSwitchedOnDuringAPhaseStartsAtTheNextStartPhaseAndOffGetsNoMoreCalls) {
    const Calls whole{"Later Start", "Later Update", "Later LateUpdate", "Later OnGUI"};
    struct Switch {
        const char* what;
        bool on;
        void (*flip)(GameObject& later, Probe& probe, bool on);
    } switches[] = {
        {"enabled", true, [](GameObject&, Probe& p, bool on) { p.setEnabled(on); }},
        {"disabled", false, [](GameObject&, Probe& p, bool on) { p.setEnabled(on); }},
        {"object activated", true, [](GameObject& o, Probe&, bool on) { o.setActive(on); }},
        {"object deactivated", false, [](GameObject& o, Probe&, bool on) { o.setActive(on); }},
    };
    for (const Switch& s : switches)
        for (std::size_t phase = 0; phase < std::size(kFramePhases); ++phase) {
            SCOPED_TRACE(std::string(s.what) + " in " + kFramePhases[phase]);
            e.objects.clearAll();
            auto* meddler = e.objects.create("Meddler").addComponent<Meddler>();
            GameObject& later = e.objects.create("Later");
            Probe& probe = addProbe(later);
            s.flip(later, probe, !s.on);
            meddler->phase = kFramePhases[phase];
            meddler->act = [&] { s.flip(later, probe, s.on); };
            Calls thatFrame, nextFrame;
            if (s.on) {
                // Switched on by a Start, it starts in the same frame.
                if (phase == 0) {
                    thatFrame = whole;
                    nextFrame.assign(whole.begin() + 1, whole.end());
                } else {
                    nextFrame = whole;
                }
            } else {
                // The calls before the meddler's: it comes first in each phase.
                thatFrame.assign(whole.begin(), whole.begin() + std::ptrdiff_t(phase));
            }
            EXPECT_EQ(frameCalls(), thatFrame);
            EXPECT_EQ(frameCalls(), nextFrame);
        }
}

// A destroyed component is dropped at once by Start, Update and LateUpdate;
// the GUI pass leaves out only what was destroyed before it began.
TEST_F(PhaseOrderTest, AComponentDestroyedDuringAPhaseIsSkippedFromThenOnExceptByTheGuiPassUnderWay) {
    const DuringAPhase cases[] = {
        {"Start", {"Later OnDestroy"}, {}},
        {"Update", {"Later Start", "Later OnDestroy"}, {}},
        {"LateUpdate", {"Later Start", "Later Update", "Later OnDestroy"}, {}},
        {"OnGUI", {"Later Start", "Later Update", "Later LateUpdate", "Later OnGUI", "Later OnDestroy"}, {}},
    };
    for (const DuringAPhase& c : cases) {
        SCOPED_TRACE(c.phase);
        e.objects.clearAll();
        auto* meddler = e.objects.create("Meddler").addComponent<Meddler>();
        Probe& probe = addProbe(e.objects.create("Later"));
        meddler->phase = c.phase;
        meddler->act = [&probe] { destroy(probe); };
        EXPECT_EQ(frameCalls(), c.thatFrame);
        EXPECT_EQ(frameCalls(), c.nextFrame);
        EXPECT_NE(find("Later"), nullptr) << "the object stays";
    }
}

}  // namespace
