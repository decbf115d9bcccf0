/*
 * Checks when a script with render methods is handed to the rendering side and taken back, and how
 * an image filter call reaches it. The fixture swaps the global hooks for lambdas that write into
 * the same call log as the scripts, so one expected list proves the order of hook calls and script
 * messages together. On joining, the script's list node is linked into a list the fixture owns,
 * which lets a test see it leave again. TakeCalls works as a cut: what was logged before it is
 * absent from the next expectation.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/GameCode/BehaviourListNode.h"
#include "Runtime/Mono/MonoBehaviourRenderHooks.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace RenderScripts
{
// An image effect that also draws after the scene; both log what they got.
class Effect : public ScriptTest::Recorder
{
    BRISOL_CLASS(Effect, ScriptTest::Recorder)

public:
    void OnRenderImage(brisol::Object* source, brisol::Object* destination)
    {
        // The arguments are reduced to null or not null, so a test may pass a game object for
        // either one: (&gameObject, nullptr) logs "OnRenderImage source null".
        Record((std::string("OnRenderImage ") + (source != nullptr ? "source" : "null") + " " +
                (destination != nullptr ? "destination" : "null"))
                   .c_str());
    }
    void OnRenderObject() { Record("OnRenderObject"); }
};
BRISOL_REGISTER(Effect, "Bilm", "Game")
void Effect::Bind(brisol::ClassBuilder<Effect>&) {}
} // namespace RenderScripts

namespace
{
using RenderScripts::Effect;
using ScriptTest::RecorderA;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hooks that log into the scripts' call log, as the rendering core's stand-in.
class MonoBehaviourRenderHooksTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        // The join lambda captures nothing and reaches the member list through this static
        // pointer, so it has to be set before a script is enabled.
        s_Joined = &m_Joined;
        MonoBehaviourRenderHooks& hooks = GetMonoBehaviourRenderHooks();
        hooks.joinRenderObjectList = [](BehaviourListNode& node)
        {
            ScriptTest::CallLog().push_back("join render objects");
            // The node is really linked, not just logged: a later disable then shows up as an
            // emptied slot in m_Joined.
            s_Joined->push_back(node);
        };
        hooks.addImageFilter = [](MonoBehaviour&) { ScriptTest::CallLog().push_back("add image filter"); };
        hooks.removeImageFilter = [](MonoBehaviour&)
        { ScriptTest::CallLog().push_back("remove image filter"); };
    }
    void TearDown() override
    {
        // The hooks are global and outlive the test. They go back to their defaults before
        // s_Joined is nulled, because the join lambda would dereference that null pointer.
        GetMonoBehaviourRenderHooks() = MonoBehaviourRenderHooks();
        s_Joined = nullptr;
        ScriptBehaviourTest::TearDown();
    }

    static inline BehaviourList* s_Joined = nullptr;
    BehaviourList m_Joined;
};

TEST_F(MonoBehaviourRenderHooksTest, AScriptWithRenderMethodsJoinsWhileEnabledAndLeavesWhenDisabled)
{
    GameObject& gameObject = MakeGameObject("Camera");
    MonoBehaviour& effect = *AddScript<Effect>(gameObject);
    // Joining the list comes even before Awake.
    EXPECT_THAT(TakeCalls(),
                ElementsAre("join render objects", "Effect.Awake", "Effect.OnEnable", "add image filter"))
        << "the filter is registered once the script is enabled";
    ASSERT_EQ(m_Joined.GetSlotCount(), 1u);
    EXPECT_EQ(m_Joined.GetBehaviourAt(0), &effect);

    effect.SetEnabled(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("remove image filter", "Effect.OnDisable"));
    // Index 0 is asked for again after the leave: the slot reads as null once the node is
    // unlinked.
    EXPECT_EQ(m_Joined.GetBehaviourAt(0), nullptr) << "unlinked from the render manager's list";

    effect.SetEnabled(true);
    // A second enable joins anew but brings no second Awake.
    EXPECT_THAT(TakeCalls(), ElementsAre("join render objects", "Effect.OnEnable", "add image filter"));
    DestroyObjectWithChecks(&gameObject);
    EXPECT_THAT(TakeCalls(), ElementsAre("remove image filter", "Effect.OnDisable", "Effect.OnDestroy"));
}

TEST_F(MonoBehaviourRenderHooksTest, AScriptWithoutThemStaysOut)
{
    GameObject& gameObject = MakeGameObject("Camera");
    MonoBehaviour& plain = *AddScript<RecorderA>(gameObject);
    plain.SetEnabled(false);
    // The match is exact, so a hook call for a script without render methods would show up here as
    // an extra entry.
    EXPECT_THAT(TakeCalls(), ElementsAre("RecorderA.Awake", "RecorderA.OnEnable", "RecorderA.OnDisable"));
    EXPECT_EQ(m_Joined.GetSlotCount(), 0u);
}

TEST_F(MonoBehaviourRenderHooksTest, TheImageFilterCallStartsTheScriptFirst)
{
    GameObject& gameObject = MakeGameObject("Camera");
    MonoBehaviour& effect = *AddScript<Effect>(gameObject);
    TakeCalls();
    // No frame has run, so Start is still owed and this call has to send it. The second call finds
    // the script started and sends only OnRenderImage.
    effect.CallOnRenderImage(&gameObject, nullptr);
    effect.CallOnRenderImage(nullptr, &gameObject);
    EXPECT_THAT(TakeCalls(), ElementsAre("Effect.Start", "Effect.OnRenderImage source null",
                                         "Effect.OnRenderImage null destination"));
}

TEST_F(MonoBehaviourRenderHooksTest, AScriptDestroyedByItsStartIsNotCalled)
{
    GameObject& gameObject = MakeGameObject("Camera");
    MonoBehaviour& effect = *AddScript<Effect>(gameObject);
    TakeCalls();
    // The hook gets the bare message, "Start", while the log holds "Effect.Start". The entry is
    // logged before the hook acts, so it precedes everything the destruction logs.
    ScriptTest::Recorder::s_Hook = [&](ScriptTest::Recorder&, const std::string& message)
    {
        if (message == "Start")
            DestroyObjectWithChecks(&gameObject);
    };
    // The behaviour is gone when its Start returns, and the call has to notice that before going
    // on; otherwise an OnRenderImage entry would end the list below.
    effect.CallOnRenderImage(&gameObject, nullptr);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("Effect.Start", "remove image filter", "Effect.OnDisable", "Effect.OnDestroy"));
}
} // namespace
