// The behaviour messages the animation module puts in the script method
// cache, and the forms of method each slot takes.
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animator/AnimationScriptingClasses.h"
#include "Runtime/Animator/StateMachineBehaviourScriptCalls.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Exception.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Animator.h"
#include "scriptapi/AnimatorControllerPlayable.h"
#include "scriptapi/AnimationEvent.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/AnimatorInfoRecords.h"
#include "scriptapi/HumanBone.h"
#include "scriptapi/SkeletonBone.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/StateMachineBehaviour.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace BehaviourMethodScripts
{
using brisol::Ref;
using OrvexEngine::Animator;
using OrvexEngine::AnimatorStateInfo;
using OrvexEngine::StateMachineBehaviour;
using OrvexEngine::Experimental::Director::AnimatorControllerPlayable;

// Record of the calls, shared by every Callable instance. It outlives a test, so tests that read
// it clear it first.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The animator's script object as a call received it.
brisol::Object*& ReceivedAnimator()
{
    // Kept for an identity comparison only; nothing is read through the pointer.
    static brisol::Object* received = nullptr;
    return received;
}

// Every form the sender can call; each records what it received.
class Callable : public StateMachineBehaviour
{
    BRISOL_CLASS(Callable, StateMachineBehaviour)

public:
    // Takes the state record by value and writes down its full path hash and normalized time, so a
    // record passed in the wrong layout would show as wrong numbers.
    void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo state, int32_t layer)
    {
        ReceivedAnimator() = animator.Get();
        Calls().push_back("enter " + std::to_string(state.get_fullPathHash()) + " " +
                          std::to_string(state.get_normalizedTime()) + " layer " + std::to_string(layer));
    }
    // The longer form with a trailing playable. It reads the short name hash where OnStateEnter
    // reads the full path hash, so that between them both hashes are checked.
    void OnStateExit(Ref<Animator>, AnimatorStateInfo state, int32_t layer, Ref<AnimatorControllerPlayable> playable)
    {
        Calls().push_back("exit " + std::to_string(state.get_shortNameHash()) + " layer " + std::to_string(layer) +
                          (playable == nullptr ? " no playable" : " playable"));
    }
    void OnStateMachineEnter(Ref<Animator>, int32_t machine)
    {
        Calls().push_back("machine enter " + std::to_string(machine));
    }
    // The machine counterpart of the longer form: an integer hash in place of the state record,
    // followed by the playable.
    void OnStateMachineExit(Ref<Animator>, int32_t machine, Ref<AnimatorControllerPlayable> playable)
    {
        Calls().push_back("machine exit " + std::to_string(machine) + (playable == nullptr ? " no playable" : ""));
    }
    void OnStateUpdate(Ref<Animator>, AnimatorStateInfo, int32_t)
    {
        // Nothing is recorded before the throw, so Calls() stays empty when only this method ran.
        brisol::Raise<brisol::ArgumentOutOfRangeException>("update");
    }
};

// Misspelt forms: each would be called with arguments it does not take.
class Misspelt : public StateMachineBehaviour
{
    BRISOL_CLASS(Misspelt, StateMachineBehaviour)

public:
    // One integer where the message carries an animator, a state record and a layer.
    void OnStateEnter(int32_t) {}
    // The right number of parameters, but an integer in the place of the state record.
    void OnStateUpdate(Ref<Animator>, int32_t, int32_t) {}
    // The fourth parameter may be a playable; an integer there does not fit.
    void OnStateIK(Ref<Animator>, AnimatorStateInfo, int32_t, int32_t) {}
    // The record arrives unboxed: an object parameter would read it as one.
    void OnStateMove(Ref<Animator>, Ref<brisol::Object>, int32_t) {}
    // A machine message carries an integer hash, not a state record.
    void OnStateMachineExit(Ref<Animator>, AnimatorStateInfo) {}
};

BRISOL_REGISTER(Callable, "Bilm", "BehaviourMethodScripts")
void Callable::Bind(brisol::ClassBuilder<Callable>& c)
{
    // Slots are matched against these bound names. OnStateMove and OnStateIK are not bound, which
    // leaves two empty slots for the tests to look at.
    c.Method<&Callable::OnStateEnter>("OnStateEnter");
    c.Method<&Callable::OnStateExit>("OnStateExit");
    c.Method<&Callable::OnStateMachineEnter>("OnStateMachineEnter");
    c.Method<&Callable::OnStateMachineExit>("OnStateMachineExit");
    c.Method<&Callable::OnStateUpdate>("OnStateUpdate");
}
BRISOL_REGISTER(Misspelt, "Bilm", "BehaviourMethodScripts")
void Misspelt::Bind(brisol::ClassBuilder<Misspelt>& c)
{
    // Five methods are bound, each in a form that does not fit, so five reports are expected.
    c.Method<&Misspelt::OnStateEnter>("OnStateEnter");
    c.Method<&Misspelt::OnStateUpdate>("OnStateUpdate");
    c.Method<&Misspelt::OnStateIK>("OnStateIK");
    c.Method<&Misspelt::OnStateMove>("OnStateMove");
    c.Method<&Misspelt::OnStateMachineExit>("OnStateMachineExit");
}
} // namespace BehaviourMethodScripts

namespace
{
using namespace BehaviourMethodScripts;

// The module's seven messages fill the slots 21 to 27 without a gap. The array below follows the
// slot order, so slot 21 + i belongs to entry i: slot 26, for example, is OnStateMachineEnter.
constexpr int kFirstBehaviourSlot = 21;
const char* const kBehaviourMessages[] = {"OnStateEnter",  "OnStateExit",         "OnStateUpdate",
                                          "OnStateMove",   "OnStateIK",           "OnStateMachineEnter",
                                          "OnStateMachineExit"};

// Runs the animation module's creation and destruction callbacks around each test, and offers
// helpers that read a class's slots and build behaviours and message arguments.
class StateMachineBehaviourMethodTest : public FrameFixture
{
protected:
    // The module registers its callbacks once for the whole suite; SetUp and TearDown then only
    // invoke them.
    static void SetUpTestSuite() { RegisterModule_Animation(); }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        brisol::RegisterClasses<Callable, Misspelt>();
        // Comes after the script API and the test's own classes are registered, so the module
        // finds them when it is created.
        GetModuleCallbacks().creation.Invoke();
    }
    void TearDown() override
    {
        // A test that already called CleanUpModule must not have the destruction run a second
        // time.
        if (!m_CleanedUp)
            GetModuleCallbacks().destruction.Invoke();
        FrameFixture::TearDown();
    }

    // Lets a test look at the state after destruction, and notes that TearDown has nothing left to
    // do for the module.
    void CleanUpModule()
    {
        GetModuleCallbacks().destruction.Invoke();
        m_CleanedUp = true;
    }

    // The methods the cache of the class holds in the seven slots.
    static std::vector<std::string> SlotMethods(ScriptingClassPtr klass)
    {
        // Building the cache is also the moment when unsuitable methods are reported, so a test
        // that checks the log opens its capture before calling this.
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        std::vector<std::string> names;
        for (int slot = kFirstBehaviourSlot; slot < kFirstBehaviourSlot + 7; ++slot)
        {
            ScriptingMethodPtr method = cache->GetMethod(slot);
            // An empty slot is written as "-", which keeps the list at seven entries and each name
            // at its slot's position.
            names.push_back(method != nullptr ? ScriptingMethodGetName(method) : "-");
        }
        // Gives back the reference obtained above. The names are already copied into strings, so
        // the result does not depend on the cache.
        cache->Release();
        return names;
    }

    // Builds a behaviour bound to the class through its script and returns the instance id, which
    // is how the invoker addresses it.
    int32_t MakeBehaviour(ScriptingClassPtr klass)
    {
        MonoScript* script = GetMonoManager()->FindScriptByClass(klass);
        // A script is created only when the manager knows none for the class.
        if (script == nullptr)
            script = CreateMonoScriptForClass(klass);
        MonoBehaviour* behaviour = Make<MonoBehaviour>();
        behaviour->SetScript(script);
        return behaviour->GetInstanceID();
    }

    // Arguments for a message about a state. The hashes 5 and 77 and the time 0.5 differ from one
    // another, so a recorded line tells which field a method was given.
    static BehaviourMessageArguments StateArguments(int32_t message, int32_t layer)
    {
        BehaviourMessageArguments arguments;
        arguments.m_Message = message;
        // The message number and the cache slot are separate numberings; the slot is derived from
        // the message and never set by hand.
        arguments.m_CacheIndex = BehaviourMessageCacheIndex(message);
        arguments.m_StateMessage = true;
        arguments.m_StateInfo.m_NameHash = 5;
        arguments.m_StateInfo.m_FullPathHash = 77;
        arguments.m_StateInfo.m_NormalizedTime = 0.5f;
        arguments.m_Layer = layer;
        return arguments;
    }
    // Arguments for a message about a whole state machine: only the hash is filled in, and
    // m_StateMessage and the state record keep their defaults.
    static BehaviourMessageArguments MachineArguments(int32_t message, uint32_t machine)
    {
        BehaviourMessageArguments arguments;
        arguments.m_Message = message;
        arguments.m_CacheIndex = BehaviourMessageCacheIndex(message);
        arguments.m_StateMachineHash = machine;
        return arguments;
    }

    bool m_CleanedUp = false;
};

TEST_F(StateMachineBehaviourMethodTest, TheModuleFillsTheSevenSlotsAndItsCleanUpEmptiesThem)
{
    for (int i = 0; i < 7; ++i)
    {
        // Stops at a null name, since the string comparison on the next line is there to tell a
        // wrong name from a right one.
        ASSERT_NE(GetScriptMessageName(kFirstBehaviourSlot + i), nullptr);
        EXPECT_STREQ(GetScriptMessageName(kFirstBehaviourSlot + i), kBehaviourMessages[i]);
    }
    // Destruction must clear the names themselves, so caches built later have no behaviour
    // messages to look for.
    CleanUpModule();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetScriptMessageName(kFirstBehaviourSlot + i), nullptr) << kBehaviourMessages[i];
}

TEST_F(StateMachineBehaviourMethodTest, EachSlotHoldsAMethodOfACallableForm)
{
    LogCapture log;
    // The three-parameter and the four-parameter forms are both accepted. The two "-" entries are
    // the messages Callable does not bind.
    EXPECT_EQ(SlotMethods(Callable::StaticClass()),
              (std::vector<std::string>{"OnStateEnter", "OnStateExit", "OnStateUpdate", "-", "-",
                                        "OnStateMachineEnter", "OnStateMachineExit"}));
    // Leaving a message out is no mistake and must not be reported.
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(StateMachineBehaviourMethodTest, AMisspeltFormIsReportedAndLeavesItsSlotEmpty)
{
    LogCapture log;
    // OnStateMachineEnter is not bound at all and the other six are either unbound or unsuitable,
    // so all seven slots stay empty.
    EXPECT_EQ(SlotMethods(Misspelt::StaticClass()), std::vector<std::string>(7, "-"));
    const std::vector<std::string> messages = log.TakeMessages();
    // One report for each bound method. The assertion also protects the access to messages[0]
    // below.
    ASSERT_EQ(messages.size(), 5u);
    // Reports come in slot order, so the first one names the method of slot 21.
    EXPECT_NE(messages[0].find("OnStateEnter"), std::string::npos) << messages[0];
    for (const std::string& message : messages)
        EXPECT_NE(message.find("The function will be ignored."), std::string::npos) << message;
}
} // namespace

namespace
{
using halvane::animation::kStateEnter;
using halvane::animation::kStateExit;
using halvane::animation::kStateIK;
using halvane::animation::kStateMachineEnter;
using halvane::animation::kStateMachineExit;
using halvane::animation::kStateUpdate;
using Outcome = StateMachineBehaviourInvoker::Outcome;

TEST_F(StateMachineBehaviourMethodTest, BehavioursReceiveTheAnimatorTheirRecordAndANullPlayable)
{
    Calls().clear();
    GameObject& animatorObject = *Make<GameObject>();
    // The test hands over a bare game object as the animator; the behaviour checks nothing about
    // it but its identity.
    StateMachineBehaviourScriptCalls calls(animatorObject);
    const int32_t behaviour = MakeBehaviour(Callable::StaticClass());

    EXPECT_EQ(calls.Invoke(behaviour, StateArguments(kStateEnter, 2)), Outcome::Returned);
    // The method must receive the very wrapper that belongs to the object, not a second one made
    // for the call.
    EXPECT_EQ(ReceivedAnimator(), ScriptingWrapperFor(&animatorObject).Get());
    EXPECT_EQ(calls.Invoke(behaviour, StateArguments(kStateExit, 1)), Outcome::Returned);
    EXPECT_EQ(calls.Invoke(behaviour, MachineArguments(kStateMachineEnter, 901)), Outcome::Returned);
    EXPECT_EQ(calls.Invoke(behaviour, MachineArguments(kStateMachineExit, 902)), Outcome::Returned);
    // Traced from the arguments: hash 77, time 0.5 (std::to_string prints six decimals) and layer
    // 2 for the enter call; short hash 5 and layer 1 for the exit call. Both longer forms were
    // given a null playable.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter 77 0.500000 layer 2", "exit 5 layer 1 no playable",
                                                 "machine enter 901", "machine exit 902 no playable"}));
}

TEST_F(StateMachineBehaviourMethodTest, AMissingMethodOrBehaviourIsSkippedAndAThrowIsLogged)
{
    Calls().clear();
    GameObject& animatorObject = *Make<GameObject>();
    StateMachineBehaviourScriptCalls calls(animatorObject);
    const int32_t behaviour = MakeBehaviour(Callable::StaticClass());
    // An instance id that is expected to belong to no object.
    constexpr int32_t kNoObject = 987654;

    LogCapture log;
    // Two ways to be skipped: the behaviour exists but its OnStateIK slot is empty, or the id
    // leads to no behaviour. Neither may write to the log.
    EXPECT_EQ(calls.Invoke(behaviour, StateArguments(kStateIK, 0)), Outcome::Skipped);
    EXPECT_EQ(calls.Invoke(kNoObject, StateArguments(kStateEnter, 0)), Outcome::Skipped);
    EXPECT_TRUE(log.TakeMessages().empty());
    // The script exception does not escape from Invoke; it becomes the outcome Threw and a single
    // log message.
    EXPECT_EQ(calls.Invoke(behaviour, StateArguments(kStateUpdate, 0)), Outcome::Threw);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    EXPECT_TRUE(Calls().empty());
}
} // namespace

namespace
{
TEST_F(StateMachineBehaviourMethodTest, TheModulesScriptClassesAreFoundByName)
{
    LogCapture log;
    // Each entry has to be the same class object that StaticClass() returns; an equal name would
    // not be enough.
    const AnimationScriptingClasses& classes = GetAnimationScriptingClasses();
    EXPECT_EQ(classes.animationEvent, OrvexEngine::AnimationEvent::StaticClass());
    EXPECT_EQ(classes.animationState, OrvexEngine::AnimationState::StaticClass());
    EXPECT_EQ(classes.animator, Animator::StaticClass());
    EXPECT_EQ(classes.animatorClipInfo, OrvexEngine::AnimatorClipInfo::StaticClass());
    EXPECT_EQ(classes.animatorStateInfo, OrvexEngine::AnimatorStateInfo::StaticClass());
    EXPECT_EQ(classes.animatorTransitionInfo, OrvexEngine::AnimatorTransitionInfo::StaticClass());
    EXPECT_EQ(classes.animatorControllerPlayable, AnimatorControllerPlayable::StaticClass());
    EXPECT_EQ(classes.humanBone, OrvexEngine::HumanBone::StaticClass());
    EXPECT_EQ(classes.skeletonBone, OrvexEngine::SkeletonBone::StaticClass());
    EXPECT_TRUE(log.TakeMessages().empty());
}
} // namespace
