/*
 * Checks how script classes derived from StateMachineBehaviour are recognised and how their
 * instances are given to animators. Four small script classes cover the cases: a direct subclass,
 * a subclass of that one, one carrying the sharing attribute and an ordinary behaviour. The
 * fixture reads the marks from a class's script cache and builds behaviours that are addressed by
 * instance id. Those ids then go through InstantiateStateMachineBehaviours, which copies what is
 * not shared, and back through DestroyStateMachineBehaviourCopies, which must remove one
 * animator's copies and nothing else.
 */
#include "Runtime/Animator/StateMachineBehaviourInstances.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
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
// Two levels below StateMachineBehaviour, to show that the mark does not depend on a direct base.
class Landing : public Footsteps
{
    BRISOL_CLASS(Landing, Footsteps)
};
class Shared : public StateMachineBehaviour
{
    BRISOL_CLASS(Shared, StateMachineBehaviour)
};
// The counterexample: a script behaviour outside the StateMachineBehaviour branch.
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
    // The attribute is the only thing that sets this class apart from Footsteps.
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
        // The classes have to be registered before a test asks for their caches or scripts.
        brisol::RegisterClasses<Footsteps, Landing, Shared, NotAState>();
    }

    static bool IsStateMachineBehaviour(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        const bool marked = cache->isStateMachineBehaviour;
        // The flag is copied out before the reference is given back, because the cache may not be
        // used after that.
        cache->Release();
        return marked;
    }
    // A behaviour as a controller asset holds one: through its script.
    int32_t MakeBehaviour(ScriptingClassPtr klass)
    {
        MonoScript* script = GetMonoManager()->FindScriptByClass(klass);
        // Behaviours of the same class share one script: it is created only when the manager finds
        // none.
        if (script == nullptr)
            script = CreateMonoScriptForClass(klass);
        MonoBehaviour* behaviour = Make<MonoBehaviour>();
        behaviour->SetScript(script);
        return behaviour->GetInstanceID();
    }
    // Reads the sharing mark from the class's cache in the same way as IsStateMachineBehaviour
    // reads its own.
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
    // Footsteps shows that the mark comes from the attribute and not from being a state behaviour.
    EXPECT_FALSE(IsShared(Footsteps::StaticClass()));
}
} // namespace

namespace
{
TEST_F(StateMachineBehaviourClassTest, EachAnimatorGetsItsOwnCopyOfABehaviourThatIsNotShared)
{
    constexpr int32_t kNothing = 987654;
    // One entry for each case: a behaviour to copy, a shared one, and an id that is expected to
    // belong to no object.
    const int32_t controller[] = {MakeBehaviour(Footsteps::StaticClass()), MakeBehaviour(Shared::StaticClass()),
                                  kNothing};

    // The same controller list is used twice, as two animators running one controller would do.
    const std::vector<int32_t> first = InstantiateStateMachineBehaviours(controller);
    const std::vector<int32_t> second = InstantiateStateMachineBehaviours(controller);
    // The result keeps the length and order of the input, so entry i always answers for entry i of
    // the controller.
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_NE(first[0], controller[0]);
    EXPECT_NE(second[0], controller[0]);
    EXPECT_NE(first[0], second[0]) << "two animators share no copy";
    // A shared behaviour is passed on under its own id, so both animators use the controller's
    // instance.
    EXPECT_EQ(first[1], controller[1]);
    EXPECT_EQ(second[1], controller[1]);
    // An id without an object is kept as it is; dropping it would shift the entries behind it.
    EXPECT_EQ(first[2], kNothing);

    auto* copy = PPtr<MonoBehaviour>(first[0]).Dereference();
    // Stops here if the copy is missing, since the checks below read through the pointer.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClass(), Footsteps::StaticClass());
    EXPECT_EQ(copy->GetHideFlags(), 61u);
    EXPECT_FALSE(copy->IsSkippedTemplate());

    // The list still holds the shared behaviour's id and the unknown one. Only the copy in entry 0
    // may be destroyed; the checks below confirm that the controller's two behaviours and the
    // second animator's copy live on.
    DestroyStateMachineBehaviourCopies(first);
    EXPECT_EQ(PPtr<MonoBehaviour>(first[0]).Dereference(), nullptr);
    EXPECT_NE(PPtr<MonoBehaviour>(second[0]).Dereference(), nullptr) << "the other animator's copy";
    EXPECT_NE(PPtr<MonoBehaviour>(controller[0]).Dereference(), nullptr) << "the controller's own";
    EXPECT_NE(PPtr<MonoBehaviour>(controller[1]).Dereference(), nullptr) << "the shared one";
    // The second animator's copy goes only when its own list is handed in.
    DestroyStateMachineBehaviourCopies(second);
    EXPECT_EQ(PPtr<MonoBehaviour>(second[0]).Dereference(), nullptr);
}
} // namespace
