// The behaviour messages the animation module puts in the script method
// cache, and the forms of method each slot takes.
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Animator.h"
#include "scriptapi/AnimatorControllerPlayable.h"
#include "scriptapi/AnimatorInfoRecords.h"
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

// Every form the sender can call.
class Callable : public StateMachineBehaviour
{
    BRISOL_CLASS(Callable, StateMachineBehaviour)

public:
    void OnStateEnter(Ref<Animator>, AnimatorStateInfo, int32_t) {}
    void OnStateExit(Ref<Animator>, AnimatorStateInfo, int32_t, Ref<AnimatorControllerPlayable>) {}
    void OnStateMachineEnter(Ref<Animator>, int32_t) {}
    void OnStateMachineExit(Ref<Animator>, int32_t, Ref<AnimatorControllerPlayable>) {}
};

// Misspelt forms: each would be called with arguments it does not take.
class Misspelt : public StateMachineBehaviour
{
    BRISOL_CLASS(Misspelt, StateMachineBehaviour)

public:
    void OnStateEnter(int32_t) {}
    void OnStateUpdate(Ref<Animator>, int32_t, int32_t) {}
    void OnStateIK(Ref<Animator>, AnimatorStateInfo, int32_t, int32_t) {}
    void OnStateMachineExit(Ref<Animator>, AnimatorStateInfo) {}
};

BRISOL_REGISTER(Callable, "Bilm", "BehaviourMethodScripts")
void Callable::Bind(brisol::ClassBuilder<Callable>& c)
{
    c.Method<&Callable::OnStateEnter>("OnStateEnter");
    c.Method<&Callable::OnStateExit>("OnStateExit");
    c.Method<&Callable::OnStateMachineEnter>("OnStateMachineEnter");
    c.Method<&Callable::OnStateMachineExit>("OnStateMachineExit");
}
BRISOL_REGISTER(Misspelt, "Bilm", "BehaviourMethodScripts")
void Misspelt::Bind(brisol::ClassBuilder<Misspelt>& c)
{
    c.Method<&Misspelt::OnStateEnter>("OnStateEnter");
    c.Method<&Misspelt::OnStateUpdate>("OnStateUpdate");
    c.Method<&Misspelt::OnStateIK>("OnStateIK");
    c.Method<&Misspelt::OnStateMachineExit>("OnStateMachineExit");
}
} // namespace BehaviourMethodScripts

namespace
{
using namespace BehaviourMethodScripts;

constexpr int kFirstBehaviourSlot = 21;
const char* const kBehaviourMessages[] = {"OnStateEnter",  "OnStateExit",         "OnStateUpdate",
                                          "OnStateMove",   "OnStateIK",           "OnStateMachineEnter",
                                          "OnStateMachineExit"};

class StateMachineBehaviourMethodTest : public FrameFixture
{
protected:
    static void SetUpTestSuite() { RegisterModule_Animation(); }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        brisol::RegisterClasses<Callable, Misspelt>();
        GetModuleCallbacks().creation.Invoke();
    }
    void TearDown() override
    {
        if (!m_CleanedUp)
            GetModuleCallbacks().destruction.Invoke();
        FrameFixture::TearDown();
    }

    void CleanUpModule()
    {
        GetModuleCallbacks().destruction.Invoke();
        m_CleanedUp = true;
    }

    // The methods the cache of the class holds in the seven slots.
    static std::vector<std::string> SlotMethods(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        std::vector<std::string> names;
        for (int slot = kFirstBehaviourSlot; slot < kFirstBehaviourSlot + 7; ++slot)
        {
            ScriptingMethodPtr method = cache->GetMethod(slot);
            names.push_back(method != nullptr ? ScriptingMethodGetName(method) : "-");
        }
        cache->Release();
        return names;
    }

    bool m_CleanedUp = false;
};

TEST_F(StateMachineBehaviourMethodTest, TheModuleFillsTheSevenSlotsAndItsCleanUpEmptiesThem)
{
    for (int i = 0; i < 7; ++i)
    {
        ASSERT_NE(GetScriptMessageName(kFirstBehaviourSlot + i), nullptr);
        EXPECT_STREQ(GetScriptMessageName(kFirstBehaviourSlot + i), kBehaviourMessages[i]);
    }
    CleanUpModule();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetScriptMessageName(kFirstBehaviourSlot + i), nullptr) << kBehaviourMessages[i];
}

TEST_F(StateMachineBehaviourMethodTest, EachSlotHoldsAMethodOfACallableForm)
{
    LogCapture log;
    EXPECT_EQ(SlotMethods(Callable::StaticClass()),
              (std::vector<std::string>{"OnStateEnter", "OnStateExit", "-", "-", "-", "OnStateMachineEnter",
                                        "OnStateMachineExit"}));
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(StateMachineBehaviourMethodTest, AMisspeltFormIsReportedAndLeavesItsSlotEmpty)
{
    LogCapture log;
    EXPECT_EQ(SlotMethods(Misspelt::StaticClass()), std::vector<std::string>(7, "-"));
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find("OnStateEnter"), std::string::npos) << messages[0];
    for (const std::string& message : messages)
        EXPECT_NE(message.find("The function will be ignored."), std::string::npos) << message;
}
} // namespace
