/*
 * Checks that script-side Behaviour and Component wrappers act on the native objects behind them.
 * Each test builds native game objects in a scripted scene, gets the wrapper of a component and
 * calls script methods on it. Results are then compared with native state: the enabled flag, the
 * counts kept by Lamp, or the wrapper of the component that should be found. The last test also
 * destroys the native object while its wrapper is still held.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/TypedComponentAccess.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{

// A native behaviour that counts how often it joins and leaves its managers.
class Lamp : public Behaviour
{
    ORVEX_DECLARE_CLASS(Lamp, Behaviour, 244, false)
public:
    Lamp(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // Both overrides only count and do not call the base, so a Lamp is never entered in a real
    // manager.
    void AddToManager() override { ++joins; }
    void RemoveFromManager() override { ++leaves; }
    int joins = 0;
    int leaves = 0;
};

class BehaviourFromScripts : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The script classes are registered before the base fixture sets up its scene.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override { RegisterEngineClassOf<Lamp>(); }
};

TEST_F(BehaviourFromScripts, EnabledReadsAndSwitchesTheNativeBehaviour)
{
    GameObject& holder = MakeObject("holder", Listener::kNone);
    Lamp& lamp = Produce<Lamp>();
    holder.AddComponentInternal(&lamp);
    // Waking the component by hand makes it join its manager once, which is the starting count for
    // the steps below.
    lamp.AwakeFromLoad(kActivateAwakeFromLoad);
    ASSERT_EQ(lamp.joins, 1);

    auto script = brisol::Ref<OrvexEngine::Behaviour>::FromObject(ScriptingWrapperFor(&lamp).Get());
    // The calls below use the wrapper as a Behaviour, so the test stops here if it is of another
    // type.
    ASSERT_NE(dynamic_cast<OrvexEngine::Behaviour*>(script.Get()), nullptr);
    EXPECT_TRUE(script->get_enabled());
    // Switching off leaves the manager once, and switching on again joins it a second time, so
    // joins goes from 1 to 2.
    script->set_enabled(false);
    EXPECT_FALSE(lamp.GetEnabled());
    EXPECT_EQ(lamp.leaves, 1);
    EXPECT_FALSE(script->get_enabled());
    script->set_enabled(true);
    EXPECT_EQ(lamp.joins, 2);
}

TEST_F(BehaviourFromScripts, AComponentFindsItsGameObjectsComponentsByTypeThroughTheWrappers)
{
    GameObject& holder = MakeObject("holder", Listener::kNone);
    Lamp& lamp = Produce<Lamp>();
    holder.AddComponentInternal(&lamp);
    // The search starts from the transform's wrapper, so finding Lamp shows that the whole game
    // object is searched.
    auto transform =
        brisol::Ref<OrvexEngine::Component>::FromObject(ScriptingWrapperFor(&holder.GetTransform()).Get());
    ASSERT_NE(dynamic_cast<OrvexEngine::Component*>(transform.Get()), nullptr);

    OrvexEngine::ComponentResultSlot slot;
    // The call is handed the address of the slot's end member, yet the answer is read from its
    // result member.
    transform->GetComponentFastPath(brisol::TypeOf<OrvexEngine::Behaviour>(), brisol::IntPtr{&slot.end});
    EXPECT_EQ(slot.result.Get(), ScriptingWrapperFor(&lamp).Get());

    auto found = brisol::New<brisol::List<brisol::Ref<OrvexEngine::Component>>>();
    // Every component matches the type Component, so the list must be as long as the native
    // component count.
    transform->GetComponents(brisol::TypeOf<OrvexEngine::Component>(), found);
    EXPECT_EQ(found->get_Count(), holder.GetComponentCount());
}

TEST_F(BehaviourFromScripts, ForwardingMembersAskTheGameObjectAndADestroyedComponentRaisesBeforeAnyNativeCall)
{
    GameObject& parent = MakeObject("parent", Listener::kNone);
    Lamp& lamp = Produce<Lamp>();
    parent.AddComponentInternal(&lamp);
    Transform& child = MakeTransform("child", &parent.GetTransform(), Listener::kNone);
    auto childComponent = brisol::Ref<OrvexEngine::Component>::FromObject(ScriptingWrapperFor(&child).Get());
    auto behaviourType = brisol::TypeOf<OrvexEngine::Behaviour>();
    // Lamp sits on the parent only: a search of the child finds nothing, and the search that
    // includes parents finds it.
    EXPECT_TRUE(childComponent->GetComponent(behaviourType).IsNull());
    EXPECT_EQ(childComponent->GetComponentInParent(behaviourType).GetObject(),
              ScriptingWrapperFor(&lamp).Get());
    EXPECT_EQ(ScriptingArrayGetLength(
                  childComponent->GetComponents(brisol::TypeOf<OrvexEngine::Component>()).Get()),
              static_cast<size_t>(child.GetGameObject().GetComponentCount()));

    auto lampComponent = brisol::Ref<OrvexEngine::Component>::FromObject(ScriptingWrapperFor(&lamp).Get());
    // The wrapper was fetched first, because it has to outlive the native object for this check.
    DestroyObjectWithChecks(&lamp);
    try
    {
        // Must raise. If it returns, the next line records the failure. The raised exception
        // carries an empty message.
        lampComponent->get_tag();
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::ClassOf<brisol::NullReferenceException>());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "");
    }
}

} // namespace
