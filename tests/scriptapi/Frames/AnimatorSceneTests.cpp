// An animator in the running player: a two-state controller, A to B on the
// trigger "Go", each state holding child "a" at its own x, with a script
// behaviour on each state.
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Director/DirectorModule.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Animator.h"
#include "scriptapi/AnimatorControllerPlayable.h"
#include "scriptapi/AnimatorInfoRecords.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/StateMachineBehaviour.h"
#include "scriptapi/Transform.h"
#include "tests/Runtime/Animation/Binding/ClipSetFixture.h"
#include "tests/Runtime/Animator/HeldController.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace AnimatorSceneScripts
{
using brisol::Ref;
using OrvexEngine::Animator;
using OrvexEngine::AnimatorStateInfo;
using OrvexEngine::StateMachineBehaviour;
using OrvexEngine::Experimental::Director::AnimatorControllerPlayable;

// The behaviours write here and the test reads here. Make creates the behaviours without handing
// them a log, so one function-local list serves them all. SetUp and TearDown both clear it, so no
// entry carries over to another test.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Enters in the four-parameter form, leaves in the three-parameter one.
class StateLog : public StateMachineBehaviour
{
    BRISOL_CLASS(StateLog, StateMachineBehaviour)

public:
    void OnStateEnter(Ref<Animator>, AnimatorStateInfo state, int32_t layer,
                      Ref<AnimatorControllerPlayable> playable)
    {
        // The suffix appears just for a non-null playable, so an expected "enter 1002 layer 0"
        // also proves that the argument was null.
        Calls().push_back("enter " + std::to_string(state.get_fullPathHash()) + " layer " + std::to_string(layer) +
                          (playable == nullptr ? "" : " with a playable"));
    }
    // The layer is left unnamed and out of the entry, so leaving A logs "exit 1002" with nothing
    // after it.
    void OnStateExit(Ref<Animator>, AnimatorStateInfo state, int32_t)
    {
        Calls().push_back("exit " + std::to_string(state.get_fullPathHash()));
    }
};

BRISOL_REGISTER(StateLog, "Bilm", "AnimatorSceneScripts")
void StateLog::Bind(brisol::ClassBuilder<StateLog>& c)
{
    c.Method<&StateLog::OnStateEnter>("OnStateEnter");
    c.Method<&StateLog::OnStateExit>("OnStateExit");
}
} // namespace AnimatorSceneScripts

namespace
{
using namespace AnimatorSceneScripts;

// The full path hashes the constant builder gives states A and B.
constexpr uint32_t kStateA = 1002;
constexpr uint32_t kStateB = 1012;

// Brings up the animation module around the plain frame fixture and builds the one scene the test
// plays.
class AnimatorSceneTest : public FrameFixture
{
protected:
    // Runs once for the suite, before any SetUp, while the classes, callbacks and hooks are
    // handled per test.
    static void SetUpTestSuite() { RegisterModule_Animation(); }

    void RegisterExtraClasses() override
    {
        // HeldController is a test class, so it has to be registered beside the animation classes
        // before Make can create one.
        RegisterAnimationClasses();
        RegisterEngineClassOf<HeldController>();
    }

    // The script API classes come before the base set-up, and StateLog, the module's creation
    // callbacks and the director hooks come after it. TearDown undoes the hooks and callbacks in
    // the opposite order.
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        brisol::RegisterClasses<StateLog>();
        GetModuleCallbacks().creation.Invoke();
        InstallDirectorHooks();
        Calls().clear();
    }
    void TearDown() override
    {
        // The holder goes first, while the director hooks and the module its animator works with
        // are still in place. The null check covers a test that ended before MakeScene.
        if (m_Holder != nullptr)
            OrvexEngine::Object::DestroyImmediate(m_Holder);
        m_Holder = nullptr;
        RemoveDirectorHooks();
        GetModuleCallbacks().destruction.Invoke();
        FrameFixture::TearDown();
        Calls().clear();
    }

    // Returns an instance ID because the controller lists its behaviours by ID. The script is
    // looked up first and created just when the manager has none for the class.
    int32_t MakeBehaviour()
    {
        MonoScript* script = GetMonoManager()->FindScriptByClass(StateLog::StaticClass());
        if (script == nullptr)
            script = CreateMonoScriptForClass(StateLog::StaticClass());
        MonoBehaviour* behaviour = Make<MonoBehaviour>();
        behaviour->SetScript(script);
        return behaviour->GetInstanceID();
    }

    // A clip with one constant position for child "a": x as given, y and z zero. The scene
    // therefore shows which state is playing through x alone.
    AnimationClip& HoldAtX(float x)
    {
        AnimationClip& clip = *Make<AnimationClip>();
        CompileClip(clip, ClipSpec({TransformRecord("a", kBindTransformPosition)}, 0, {x, 0.0f, 0.0f}), m_Constants);
        return clip;
    }

    // The holder with child "a" and its animator playing the controller.
    ::Animator& MakeScene()
    {
        m_Holder = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("holder"));
        Ref<OrvexEngine::GameObject> a = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("a"));
        m_A = a->get_transform();
        // The child is parented before Rebind so that the clips' path "a" has a transform to bind
        // to.
        m_A->set_parent(m_Holder->get_transform());

        m_Controller = Make<HeldController>();
        // Clip order follows the states: x = 1 belongs to A and x = 3 to B.
        m_Controller->Compile(TwoStateController(), {&HoldAtX(1.0f), &HoldAtX(3.0f)});
        m_Controller->m_Behaviours = {MakeBehaviour(), MakeBehaviour()};
        // Each state gets one behaviour of its own: the third number is 0 for A and 1 for B,
        // matching the two entries in m_Indices.
        m_Controller->m_Lookup.m_Ranges = {{kStateA, 0, 0, 1}, {kStateB, 0, 1, 1}};
        m_Controller->m_Lookup.m_Indices = {0, 1};

        Ref<OrvexEngine::Animator> animator = m_Holder->AddComponent<OrvexEngine::Animator>();
        ::Animator& native = *static_cast<::Animator*>(animator->m_NativeObjectPtr);
        // The controller must be set before Rebind, which builds the playable that the test asks
        // for straight afterwards.
        native.SetControllerReference(PPtr<::Object>(m_Controller));
        native.Rebind();
        return native;
    }

    // Reads the native transform, so the value is what the animator wrote and not what a script
    // getter makes of it.
    float X() const { return static_cast<Transform*>(m_A->m_NativeObjectPtr)->GetLocalPosition().x; }

    Ref<OrvexEngine::GameObject> m_Holder;
    Ref<OrvexEngine::Transform> m_A;
    HeldController* m_Controller = nullptr;
    // Holds the clips' constant values for as long as the fixture lives. Growing a deque at its
    // ends leaves references to its elements valid.
    std::deque<std::vector<float>> m_Constants;
};

TEST_F(AnimatorSceneTest, ATriggeredTransitionEntersBOnceLeavesAOnceAndBlendsTheChild)
{
    ::Animator& animator = MakeScene();
    ASSERT_NE(animator.GetControllerPlayable(), nullptr);
    Frame(0.1);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_EQ(Calls(), std::vector<std::string>{"enter " + std::to_string(kStateA) + " layer 0"})
        << "the first frame enters the default state; the playable argument stays null";
    // Cleared so that the last expectation covers the transition alone.
    Calls().clear();

    animator.GetControllerPlayable()->SetTrigger(kGoTrigger);
    Frame(0.1);
    // Starts as true, so a GetBool that wrote nothing would fail the check below.
    bool go = true;
    animator.GetControllerPlayable()->GetBool(kGoTrigger, go);
    EXPECT_FALSE(go) << "the update consumed the trigger";
    Frame(0.1);
    // Two frames after the trigger B weighs 0.4, so x is 0.6 * 1 + 0.4 * 3 = 1.8.
    EXPECT_NEAR(X(), 0.6f * 1.0f + 0.4f * 3.0f, 1e-4f);
    for (int i = 0; i < 4; ++i)
        Frame(0.1);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    // B is entered before A is left, and comparing the whole list proves that six frames produced
    // no second enter or exit.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter " + std::to_string(kStateB) + " layer 0",
                                                 "exit " + std::to_string(kStateA)}));
}
} // namespace
