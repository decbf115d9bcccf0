#include "Runtime/Mono/MonoScriptCache.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/StateMachineBehaviour.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

namespace StateBehaviourScripts
{
using OrvexEngine::StateMachineBehaviour;

class Footsteps : public StateMachineBehaviour
{
    BRISOL_CLASS(Footsteps, StateMachineBehaviour)
};
class Landing : public Footsteps
{
    BRISOL_CLASS(Landing, Footsteps)
};
class Shared : public StateMachineBehaviour
{
    BRISOL_CLASS(Shared, StateMachineBehaviour)
};
class NotAState : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NotAState, OrvexEngine::MonoBehaviour)
};

BRISOL_REGISTER(Footsteps, "Bilm", "StateBehaviourScripts")
void Footsteps::Bind(brisol::ClassBuilder<Footsteps>&) {}
BRISOL_REGISTER(Landing, "Bilm", "StateBehaviourScripts")
void Landing::Bind(brisol::ClassBuilder<Landing>&) {}
BRISOL_REGISTER(Shared, "Bilm", "StateBehaviourScripts")
void Shared::Bind(brisol::ClassBuilder<Shared>& c)
{
    c.Attribute<OrvexEngine::SharedBetweenAnimatorsAttribute>();
}
BRISOL_REGISTER(NotAState, "Bilm", "StateBehaviourScripts")
void NotAState::Bind(brisol::ClassBuilder<NotAState>&) {}
} // namespace StateBehaviourScripts

namespace
{
using namespace StateBehaviourScripts;

class StateMachineBehaviourClassTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        brisol::RegisterClasses<Footsteps, Landing, Shared, NotAState>();
    }

    static bool IsStateMachineBehaviour(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        const bool marked = cache->isStateMachineBehaviour;
        cache->Release();
        return marked;
    }
    static bool IsShared(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        const bool marked = cache->isSharedBetweenAnimators;
        cache->Release();
        return marked;
    }
};

TEST_F(StateMachineBehaviourClassTest, ItsSubclassesAtAnyDepthAreMarkedAsStateBehaviours)
{
    EXPECT_TRUE(IsStateMachineBehaviour(Footsteps::StaticClass()));
    EXPECT_TRUE(IsStateMachineBehaviour(Landing::StaticClass()));
    EXPECT_FALSE(IsStateMachineBehaviour(NotAState::StaticClass()));
}
} // namespace

namespace
{
// The attribute is given first in the class's Bind, where the constructor
// every script object has was already registered.
TEST_F(StateMachineBehaviourClassTest, TheSharingAttributeGivenBeforeAnyMemberMarksTheClass)
{
    EXPECT_TRUE(IsShared(Shared::StaticClass()));
    EXPECT_FALSE(IsShared(Footsteps::StaticClass()));
}
} // namespace
