// By-name messages: every receiver runs at once; no receiver is an error line.
#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/Probe.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::calls;

namespace {

class MessagesTest : public testsupport::EngineFixture {
protected:
    // The record of calls outlives a single test, so it is emptied before each one.
    MessagesTest() { calls().clear(); }
};

TEST_F(MessagesTest, EveryReceiverOnTheObjectRunsBeforeTheSendReturns) {
    GameObject& o = e.objects.create("Hole");
    o.addComponent<testsupport::Probe>();
    o.addComponent<testsupport::Echo>();
    // Adding a Probe to an active object runs its Awake at once, which is recorded too; clearing
    // here leaves only what the message causes.
    calls().clear();
    sendMessage(o, "Ping");
    // A Probe records "name.label:call", and without a label the dot stays, as in "Hole.:Ping";
    // Echo records no label. The order is that of the components on the object.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hole.:Ping", "Hole:Echo"}));
}

TEST_F(MessagesTest, ArgumentsReachTheirOperations) {
    GameObject& o = e.objects.create("Hole");
    o.addComponent<testsupport::Probe>();
    calls().clear();
    sendMessage(o, "Num", 3);
    sendMessage(o, "Val", 0.5f);
    // The float is recorded with six decimals, so 0.5 reads 0.500000.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hole.:Num 3", "Hole.:Val 0.500000"}));
}

TEST_F(MessagesTest, AMessageWithNoReceiverLogsOneErrorAndChangesNothing) {
    GameObject& o = e.objects.create("Shoot");
    o.addComponent<testsupport::Echo>();
    // Echo is on the object but has no operation of this name, so a component alone does not count
    // as a receiver.
    EXPECT_EQ(sendMessage(o, "Setup", MessageArg::none()), 0);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(logContains("\"Setup\""));
    EXPECT_TRUE(logContains("\"Shoot\""));
    frames(1);  // and the game goes on
}

TEST_F(MessagesTest, ABehaviourAddedEarlierInTheFrameReceivesLaterMessages) {
    GameObject& o = e.objects.create("Hole");
    o.addComponent<testsupport::Echo>();
    sendMessage(o, "Ping");
    // The first send found only Echo. The second must look at the object's components afresh, or
    // the Probe added in between would be missed.
    o.addComponent<testsupport::Probe>();  // as a screen adds the next screen
    calls().clear();
    sendMessage(o, "Ping");
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hole:Echo", "Hole.:Ping"}));
}

TEST_F(MessagesTest, AnOperationThatNeedsAnArgumentIsNotCalledWithout) {
    GameObject& o = e.objects.create("Display");
    o.addComponent<testsupport::Probe>();
    calls().clear();
    sendMessage(o, "Num");
    // The operation is not run with a made-up value such as 0 either; the log tells why nothing
    // happened.
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(logContains("needs an argument"));
}

}  // namespace
