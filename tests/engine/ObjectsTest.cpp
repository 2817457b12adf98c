// The scene graph contract the game relies on: lifecycle order, lookups,
// end-of-frame destruction, handles, clones and surviving loads.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Probe.h"
#include "engine/SceneFile.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::calls;
using testsupport::Probe;

namespace {

// The record of calls is shared between tests, so the constructor empties it; most tests then
// compare exact lists of calls.
class ObjectsTest : public testsupport::EngineFixture {
protected:
    ObjectsTest() { calls().clear(); }
    // The label is set after addComponent has returned, so an Awake run on adding is recorded with
    // an empty label, whatever label is passed.
    GameObject& make(const std::string& name, const std::string& label = "") {
        GameObject& o = e.objects.create(name);
        auto* p = o.addComponent<Probe>();
        p->label = label;
        return o;
    }
    // Gives the calls whose record starts with the prefix, with the prefix cut off: "A.:" turns
    // "A.:Awake" into "Awake". The ".:" belongs in the prefix, or "A" would also match an object
    // named "AB".
    std::vector<std::string> callsOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& c : calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
        return out;
    }
};

TEST_F(ObjectsTest, LifecycleRunsAwakeAtOnceThenStartBeforeTheFirstUpdate) {
    make("A");
    EXPECT_EQ(callsOf("A.:"), (std::vector<std::string>{"Awake"}));
    frames(2);
    // Start comes once, ahead of the first Update; the second frame adds only the three calls made
    // every frame.
    EXPECT_EQ(callsOf("A.:"), (std::vector<std::string>{"Awake", "Start", "Update", "LateUpdate", "OnGUI", "Update",
                                                         "LateUpdate", "OnGUI"}));
}

TEST_F(ObjectsTest, DisabledBehavioursAndInactiveObjectsGetNoCalls) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    a.getComponent<Probe>()->setEnabled(false);
    b.setActive(false);
    // Both probes woke when they were made, so those records are removed before the frame under
    // test.
    calls().clear();
    frames(1);
    EXPECT_TRUE(calls().empty());
    b.setActive(true);
    frames(1);
    // B was switched off before its first frame, so its Start was still owed and comes now. Awake
    // is missing because it had already run and is not repeated.
    EXPECT_EQ(callsOf("B.:"), (std::vector<std::string>{"Start", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(ObjectsTest, AnInactiveObjectWakesWhenFirstActivated) {
    GameObject& o = e.objects.create("Late");
    // The order matters: the object must be inactive before the Probe is added, or Awake would run
    // on adding.
    o.setActive(false);
    o.addComponent<Probe>();
    EXPECT_TRUE(calls().empty());
    o.setActive(true);
    EXPECT_EQ(callsOf("Late.:"), (std::vector<std::string>{"Awake"}));
}

TEST_F(ObjectsTest, LookupsByNameTagAndKindSeeActiveObjectsOnly) {
    GameObject& a = make("Shoot");
    a.tag = "ball";
    GameObject& b = make("Shoot");
    b.tag = "ball";
    b.setActive(false);
    // Both objects bear the same name and tag, so a lookup that ignored the active flag could
    // return b or count two.
    EXPECT_EQ(find("Shoot"), &a);
    EXPECT_EQ(find("shoot"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(findAllWithTag("ball").size(), 1u);
    EXPECT_EQ(findObjectsOfType<Probe>().size(), 1u);
    a.setActive(false);
    EXPECT_EQ(find("Shoot"), nullptr);
    EXPECT_EQ(findWithTag("ball"), nullptr);
}

TEST_F(ObjectsTest, ADestroyedObjectGoesAtTheEndOfTheFrameAndItsHandleReadsNone) {
    GameObject& o = make("Camera");
    // The handles are taken while the object lives. After the frame that removes it, the reference
    // o is dangling and only the handles may be asked.
    const ObjectRef ref = o.ref();
    const Ref<Probe> probe = refTo(o.getComponent<Probe>());
    destroy(o);
    EXPECT_EQ(find("Camera"), &o) << "still there for the rest of the frame";
    frames(1);
    EXPECT_EQ(find("Camera"), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(callsOf("Camera.:").back(), "OnDestroy");
    // The slot is reused by a new object, but the old handle stays dead.
    GameObject& fresh = e.objects.create("Other");
    // The new object has the same index as the dead one, so an index alone cannot tell them apart;
    // the old handle must still read none.
    EXPECT_EQ(fresh.ref().index, ref.index);
    EXPECT_FALSE(ref);
}

// Reading through a handle that reads none is a programmer error; debug
// builds stop at once rather than reading freed memory.
using ObjectsDeathTest = ObjectsTest;
// GoogleTest runs suites whose name ends in DeathTest before the others, which is why the fixture
// gets a second name here.
TEST_F(ObjectsDeathTest, ArrowOnAHandleThatReadsNoneAssertsInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, so the set-up below is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject& o = make("Camera");
    const ObjectRef ref = o.ref();
    const Ref<Probe> probe = refTo(o.getComponent<Probe>());
    destroy(o);
    frames(1);
    // The statement runs in a child process, so this one lives on to check the second handle. The
    // text is matched against what the child writes to stderr.
    EXPECT_DEATH((void)ref->name, "object handle that reads none");
    EXPECT_DEATH((void)probe->count, "component handle that reads none");
#endif
}

TEST_F(ObjectsTest, DestroyingOneBehaviourLeavesTheObject) {
    GameObject& o = make("Host");
    o.addComponent<testsupport::Echo>();
    destroy(*o.getComponent<Probe>());
    frames(1);
    EXPECT_EQ(find("Host"), &o);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_NE(o.getComponent<testsupport::Echo>(), nullptr);
}

TEST_F(ObjectsTest, ChildrenFollowTheirParentAndGoWithIt) {
    GameObject& parent = e.objects.create("Pivot");
    GameObject& child = e.objects.create("Cam", &parent);
    child.transform().localPosition = {0, 1, -2};
    parent.transform().localPosition = {3, 0, 0};
    // A quarter turn takes +z to +x, so the child's offset (0, 1, -2) becomes (-2, 1, 0); with the
    // parent at (3, 0, 0) that gives (1, 1, 0).
    parent.transform().rotateAboutOwnVertical(90);
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-5);
    destroy(parent);
    frames(1);
    EXPECT_EQ(find("Cam"), nullptr);
}

TEST_F(ObjectsTest, ClonesAreNamedAfterTheOriginalAndCopyTheirFields) {
    GameObject& ball = make("ball");
    ball.getComponent<Probe>()->count = 42;
    // The ball refers to itself, so the clone shows whether references within the copied tree are
    // redirected.
    ball.getComponent<Probe>()->target = ball.ref();
    GameObject& child = e.objects.create("Mesh", &ball);
    child.tag = "ballMesh";
    GameObject* a = instantiate(ball);
    // The quaternion's first number is w, so this is no rotation.
    GameObject* b = instantiate(ball, {1, 2, 3}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "ball(Clone)");
    EXPECT_EQ(b->name, "ball(Clone)");
    EXPECT_EQ(a->getComponent<Probe>()->count, 42);
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a) << "a reference inside the tree points at the copy";
    EXPECT_EQ(a->transform().children().size(), 1u);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
    // Two objects now share the name, and the test leaves open which of them is found.
    GameObject* found = find("ball(Clone)");
    EXPECT_TRUE(found == a || found == b);
    // No frame has run, so both records come from instantiate itself. They carry the clone's name,
    // so the name is set before Awake runs.
    EXPECT_EQ(callsOf("ball(Clone).:"), (std::vector<std::string>{"Awake", "Awake"})) << "Awake runs before instantiate returns";
}

TEST_F(ObjectsTest, AScriptRefersToAnObjectOutsideTheCloneKeepsThatObject) {
    GameObject& other = e.objects.create("Elsewhere");
    GameObject& src = make("src");
    src.getComponent<Probe>()->target = other.ref();
    GameObject* copy = instantiate(src);
    // Only references to objects inside the copied tree are redirected; this one leads outside it
    // and is kept as it is.
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), &other);
}

TEST_F(ObjectsTest, ClassWideValuesKeepTheirContentsAcrossLoadsWhileSceneObjectsGo) {
    const auto dir = testsupport::freshTempDir("scenes");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "One.json") << R"({"objects":[{"name":"Local","components":[{"type":"Probe"}]}]})";
    std::ofstream(dir / "scenes" / "Two.json") << R"({"objects":[{"name":"Next"}]})";
    e.resources.setRoots({dir});
    // A scene's place in this list is its index: One is 0 and Two is 1. The files are looked up by
    // name in the scenes folder under the resource root.
    e.scenes.setBuildList("t", {"One", "Two"});
    ASSERT_TRUE(e.loadSceneNow(0));
    GameObject& keeper = make("Keeper");
    // This must come before the load, which removes the scene objects not marked this way, as it
    // does Local.
    dontDestroyOnLoad(keeper);
    Probe::classWide = 99;
    // This only asks for the scene; the change takes place during the next frame.
    e.scenes.load("Two");
    frames(1);
    EXPECT_EQ(e.scenes.activeName(), "Two");
    EXPECT_EQ(e.scenes.activeIndex(), 1);
    EXPECT_EQ(find("Local"), nullptr);
    EXPECT_NE(find("Keeper"), nullptr);
    EXPECT_NE(find("Next"), nullptr);
    EXPECT_EQ(Probe::classWide, 99);
    // The argument is the index of the scene loaded. It is Keeper's last record, so the load came
    // after that frame's other calls.
    EXPECT_EQ(callsOf("Keeper.:").back(), "OnLevelLoaded 1");
    // The value belongs to the class and outlives this test, so 99 is not left behind for later
    // ones.
    Probe::classWide = 7;
}

// A presenter may show a frame during the next one; a scene load would leave
// the screen a frame behind for as long as the load takes.
TEST_F(ObjectsTest, AFrameIsShownBeforeASceneLoadsAndNotOtherwise) {
    struct Recorder : Presenter {
        Engine* e = nullptr;
        std::vector<std::string> log;
        void renderScene() override { log.push_back("scene"); }
        void renderGui() override { log.push_back("gui"); }
        // Noting the active scene at the moment of the call shows whether the frame was presented
        // before or after the change of scene.
        void showDrawnFrame() override { log.push_back("show in " + e->scenes.activeName()); }
    } presenter;
    presenter.e = &e;
    const auto dir = testsupport::freshTempDir("scenes");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "One.json") << R"({"objects":[]})";
    std::ofstream(dir / "scenes" / "Two.json") << R"({"objects":[]})";
    e.resources.setRoots({dir});
    e.scenes.setBuildList("t", {"One", "Two"});
    ASSERT_TRUE(e.loadSceneNow(0));
    e.runFrame(1.0f / 60, &presenter);
    // loadSceneNow had finished before this frame, so no load was waiting and showDrawnFrame is
    // not called.
    EXPECT_EQ(presenter.log, (std::vector<std::string>{"scene", "gui"}));
    e.scenes.load("Two");
    e.runFrame(1.0f / 60, &presenter);
    // The record runs on over both frames: the first two entries are from the frame before. "show
    // in One" proves that the drawn frame was shown while the old scene was still active, though
    // Two is active once runFrame returns.
    EXPECT_EQ(presenter.log, (std::vector<std::string>{"scene", "gui", "scene", "gui", "show in One"}));
    EXPECT_EQ(e.scenes.activeName(), "Two");
}

TEST_F(ObjectsTest, LoadingASceneThatIsNotInTheBuildLogsAndStays) {
    // With one scene in the list, both the name "Nope" and the index 5 are outside it.
    e.scenes.setBuildList("t", {"A"});
    e.scenes.load("Nope");
    e.scenes.load(5);
    // Nothing is left waiting, so a later frame will not try the load either.
    EXPECT_FALSE(e.scenes.hasPending());
    EXPECT_TRUE(logContains("not in the build list"));
}

}  // namespace
