// Delayed tasks wait game time, stand still at game speed 0 and die with
// their owner's object.
#include <gtest/gtest.h>

#include "engine/Lookups.h"
#include "engine/Probe.h"
#include "engine/Task.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The coroutine writes through the pointer after it has been suspended, so the int must outlive
// the task. A value of 1 means it is waiting, 2 that it has finished.
Task waitThenMark(float seconds, int* steps) {
    *steps = 1;
    co_await waitSeconds(seconds);
    *steps = 2;
}

// Sets no 1 at its start, so its counter stays 0 until the wait is over.
Task waitRealThenMark(float seconds, int* steps) {
    co_await waitRealSeconds(seconds);
    *steps = 2;
}

class TaskTest : public testsupport::EngineFixture {
protected:
    Behaviour& owner() {
        GameObject& o = e.objects.create("Keeper");
        return *o.addComponent<testsupport::Probe>();
    }
};

TEST_F(TaskTest, ATaskRunsToItsFirstWaitAtOnceAndGoesOnWhenTheGameTimeHasPassed) {
    int steps = 0;
    owner().startTask(waitThenMark(0.3f, &steps));
    EXPECT_EQ(steps, 1);
    frames(17);  // 0.283 s
    EXPECT_EQ(steps, 1);
    // 19 frames of 1/60 s make 0.317 s, past the 0.3 s wait. The check skips frame 18, which lands
    // on 0.3 itself, where rounding could go either way.
    frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(e.tasks.count(), 0u);
}

TEST_F(TaskTest, GameSpeedZeroHoldsTheWaitAndRealTimeWaitsGoOn) {
    int gameSteps = 0, realSteps = 0;
    Behaviour& b = owner();
    b.startTask(waitThenMark(0.3f, &gameSteps));
    b.startTask(waitRealThenMark(0.3f, &realSteps));
    e.time.timeScale = 0;
    // Two seconds of real time, far beyond both waits.
    frames(120);
    EXPECT_EQ(gameSteps, 1);
    EXPECT_EQ(realSteps, 2);
    e.time.timeScale = 1;
    frames(20);
    EXPECT_EQ(gameSteps, 2);
}

TEST_F(TaskTest, ATaskEndsWithoutItsStepsWhenItsObjectIsDeactivatedOrDestroyed) {
    int a = 0, b = 0;
    Behaviour& first = owner();
    Behaviour& second = owner();
    first.startTask(waitThenMark(0.1f, &a));
    second.startTask(waitThenMark(0.1f, &b));
    // Both calls come before the wait ends, so neither task may reach its second step.
    first.gameObject().setActive(false);
    destroy(second.gameObject());
    frames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.tasks.count(), 0u);
    first.gameObject().setActive(true);
    frames(30);
    EXPECT_EQ(a, 1) << "a task cut off stays cut off";
}

TEST_F(TaskTest, TwoTasksOfOneOwnerEachFinishOnTheirOwnWait) {
    int a = 0, b = 0;
    Behaviour& k = owner();
    k.startTask(waitThenMark(0.3f, &a));
    frames(6);
    k.startTask(waitThenMark(0.3f, &b));
    // The first task has now waited 20 frames, 0.333 s, and the second 14, 0.233 s. Six more bring
    // the second to 0.333 s.
    frames(14);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    frames(6);
    EXPECT_EQ(b, 2);
}

}  // namespace
