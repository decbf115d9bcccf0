/*
 * Checks the order in which two script components get their calls when their execution orders
 * differ. The fixture sets the orders, the Recorder base logs calls as class and method, and
 * TakeCalls hands them over. Components added to an active object awake one by one as they are
 * added, while activating an object awakes them in execution order; the per-frame calls follow
 * execution order either way.
 */
#include "ScriptBehaviourTest.h"

#include <gmock/gmock.h>

namespace DemoScripts
{

// Two demo components: one runs early (order -100), one late (order 50).
class DemoEarly : public ScriptTest::Recorder
{
    BRISOL_CLASS(DemoEarly, ScriptTest::Recorder)
};
class DemoLate : public ScriptTest::Recorder
{
    BRISOL_CLASS(DemoLate, ScriptTest::Recorder)
};

BRISOL_REGISTER(DemoEarly, "Bilm", "Game")
void DemoEarly::Bind(brisol::ClassBuilder<DemoEarly>&) {}
BRISOL_REGISTER(DemoLate, "Bilm", "Game")
void DemoLate::Bind(brisol::ClassBuilder<DemoLate>&) {}

} // namespace DemoScripts

namespace
{
using DemoScripts::DemoEarly;
using DemoScripts::DemoLate;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class DemoComponentsTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        // Set before any component is added, so the orders already hold at the first Awake.
        ScriptFor(DemoEarly::StaticClass()).SetExecutionOrder(-100);
        ScriptFor(DemoLate::StaticClass()).SetExecutionOrder(50);
    }

    // Five frames: Update (and FixedUpdate, LateUpdate) in execution order.
    std::vector<std::string> RunFiveFrames()
    {
        std::vector<std::string> calls;
        for (int frame = 0; frame < 5; ++frame)
        {
            RunFrame();
            // Emptying the recorder after each frame keeps the entries in frame order and counts
            // none twice.
            for (std::string& call : TakeCalls())
                calls.push_back(std::move(call));
        }
        return calls;
    }

    // Six entries a frame, 30 for five frames. Both components finish one phase before the next
    // begins. The list has one FixedUpdate per component and frame, so it relies on RunFrame
    // making exactly one fixed step.
    static std::vector<std::string> UpdatesInOrder(int frames)
    {
        std::vector<std::string> calls;
        for (int frame = 0; frame < frames; ++frame)
            calls.insert(calls.end(), {"DemoEarly.FixedUpdate", "DemoLate.FixedUpdate", "DemoEarly.Update",
                                       "DemoLate.Update", "DemoEarly.LateUpdate", "DemoLate.LateUpdate"});
        return calls;
    }
};

TEST_F(DemoComponentsTest, AddedComponentsAwakeInCallOrderAndUpdateInExecutionOrder)
{
    GameObject& gameObject = MakeGameObject("Demo");
    // The late one is added first; run-time ids count down, so the call
    // order differs from both the execution order and the id order.
    MonoBehaviour& late = *AddScript<DemoLate>(gameObject);
    MonoBehaviour& early = *AddScript<DemoEarly>(gameObject);
    // Guards the premise: if ids counted up, id order and call order would agree and the check
    // below could not tell them apart.
    ASSERT_GT(late.GetInstanceID(), early.GetInstanceID());
    EXPECT_THAT(TakeCalls(),
                ElementsAre("DemoLate.Awake", "DemoLate.OnEnable", "DemoEarly.Awake", "DemoEarly.OnEnable"));

    // Start comes once, ahead of the first frame's updates, and follows the order in which the
    // components awoke, not the execution order. With the updates that makes 2 + 30 entries.
    std::vector<std::string> expected = {"DemoLate.Start", "DemoEarly.Start"};
    const std::vector<std::string> updates = UpdatesInOrder(5);
    expected.insert(expected.end(), updates.begin(), updates.end());
    EXPECT_THAT(RunFiveFrames(), ElementsAreArray(expected));
}

TEST_F(DemoComponentsTest, AnActivationAwakesThemInExecutionOrder)
{
    GameObject& gameObject = MakeGameObject("Demo", false);
    AddScript<DemoLate>(gameObject);
    AddScript<DemoEarly>(gameObject);
    // Nothing is called while the object is inactive, although both scripts are attached.
    EXPECT_THAT(TakeCalls(), ElementsAre());
    gameObject.Activate();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("DemoEarly.Awake", "DemoEarly.OnEnable", "DemoLate.Awake", "DemoLate.OnEnable"));

    // Start again follows the Awake order, which here is the execution order.
    std::vector<std::string> expected = {"DemoEarly.Start", "DemoLate.Start"};
    const std::vector<std::string> updates = UpdatesInOrder(5);
    expected.insert(expected.end(), updates.begin(), updates.end());
    EXPECT_THAT(RunFiveFrames(), ElementsAreArray(expected));
}

} // namespace
