#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

class Switch : public Behaviour
{
    ORVEX_DECLARE_CLASS(Switch, Behaviour, 243, false)
public:
    Switch(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class DelayedDestroy : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterEngineClassOf<Switch>(); }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        calls = &Produce<DelayedCallManager>();
        SetManagerInTable(kDelayedCallManager, calls);
    }

    void TearDown() override
    {
        SetManagerInTable(kDelayedCallManager, nullptr);
        HierarchyTest::TearDown();
    }

    Switch& AddSwitch(GameObject& gameObject)
    {
        Switch& behaviour = Produce<Switch>();
        gameObject.AddComponentInternal(&behaviour);
        behaviour.AwakeFromLoad(kActivateAwakeFromLoad);
        return behaviour;
    }

    DelayedCallManager* calls = nullptr;
};

TEST_F(DelayedDestroy, WithoutDelayBehavioursOfTheObjectAndItsChildrenStopAtOnceAndItGoesOnTheNextPass)
{
    Transform& root = MakeTransform("root");
    Transform& child = MakeTransform("child", &root);
    Transform& grandchild = MakeTransform("grandchild", &child);
    Switch& rootSwitch = AddSwitch(root.GetGameObject());
    Switch& childSwitch = AddSwitch(child.GetGameObject());
    Switch& grandchildSwitch = AddSwitch(grandchild.GetGameObject());
    const int32_t rootID = root.GetGameObject().GetInstanceID();
    const int32_t grandchildSwitchID = grandchildSwitch.GetInstanceID();

    DestroyDelayed(rootID, 0.0f);
    EXPECT_FALSE(rootSwitch.GetEnabled());
    EXPECT_FALSE(childSwitch.GetEnabled());
    EXPECT_TRUE(grandchildSwitch.GetEnabled());
    EXPECT_NE(FindLiveObject(rootID), nullptr);

    calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(FindLiveObject(rootID), nullptr);
    EXPECT_EQ(FindLiveObject(grandchildSwitchID), nullptr);
}

TEST_F(DelayedDestroy, ABehaviourIsDisabledOnlyWithoutDelayAndAnUnknownIdDoesNothing)
{
    GameObject& holder = MakeObject("holder");
    Switch& later = AddSwitch(holder);
    Switch& now = AddSwitch(holder);
    Switch& unknownDelay = AddSwitch(holder);
    DestroyDelayed(later.GetInstanceID(), 5.0f);
    DestroyDelayed(now.GetInstanceID(), -1.0f);
    // A NaN delay is no delay, here as in the delayed calls it lands in.
    DestroyDelayed(unknownDelay.GetInstanceID(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(later.GetEnabled());
    EXPECT_FALSE(now.GetEnabled());
    EXPECT_FALSE(unknownDelay.GetEnabled());
    const size_t pending = calls->GetPendingCount();
    DestroyDelayed(0, 0.0f);
    DestroyDelayed(987654, 0.0f);
    EXPECT_EQ(calls->GetPendingCount(), pending);
}

} // namespace
