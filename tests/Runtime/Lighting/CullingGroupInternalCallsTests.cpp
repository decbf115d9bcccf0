#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Lighting/CullingGroupInternalCalls.h"
#include "Runtime/Lighting/CullingGroupUpdate.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Registration.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace GroupScripts
{
// A handle-class script object standing for a script culling group.
class Group : public ScriptingHandleObject
{
    BRISOL_CLASS(Group, brisol::Object)
};

BRISOL_REGISTER_NAMED(Group, "Tests", "Tests", "GroupStandIn")
void Group::Bind(brisol::ClassBuilder<Group>& c)
{
    c.Field("m_NativeHandle", &Group::m_NativeHandle);
}
} // namespace GroupScripts

namespace
{
// With a zero normal and distance 1, a point's signed distance is 1 wherever it lies, so no sphere
// is culled.
const Plane kEverywhere{Vector3f(0.0f, 0.0f, 0.0f), 1.0f};
const Sphere kSphere(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);

class CullingGroupCallsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brisol::RegisterClasses<GroupScripts::Group>(); }
    void SetUp() override { CreateCullingGroups(); }
    void TearDown() override { DestroyCullingGroups(); }
    static CullingGroupList& Groups() { return *GetCullingGroupsPtr(); }

    // A listed native group owned by a new script object.
    brisol::Ref<GroupScripts::Group> MakeGroup() const
    {
        brisol::Ref<GroupScripts::Group> script = brisol::New<GroupScripts::Group>();
        // The list and the script handle both point at this one allocation, and no test deletes it
        // directly: it goes through the release calls or with the list.
        auto* group = new CullingGroup();
        group->targetCamera = 1;
        group->SetSpheres(&kSphere, 1);
        Groups().Add(group);
        script->m_NativeHandle = group;
        return script;
    }
};

TEST_F(CullingGroupCallsTest, BothReleasesUnlistTheGroupAndClearTheHandleOnlyTheFinalizersComplains)
{
    LogCapture log;
    brisol::Ref<GroupScripts::Group> disposed = MakeGroup();
    brisol::Ref<GroupScripts::Group> forgotten = MakeGroup();
    const int32_t listed = Groups().Count();

    CullingGroupDispose(disposed.Get());
    EXPECT_EQ(disposed->m_NativeHandle, nullptr);
    EXPECT_EQ(Groups().Count(), listed - 1);
    EXPECT_TRUE(log.TakeMessages().empty());
    // The handle is already null here; had this call unlisted anything, the count of listed - 2
    // below would fail.
    CullingGroupDispose(disposed.Get()); // a second dispose finds nothing

    CullingGroupFinalizerFailure(forgotten.Get());
    EXPECT_EQ(forgotten->m_NativeHandle, nullptr);
    EXPECT_EQ(Groups().Count(), listed - 2);
    EXPECT_EQ(log.TakeMessages(), (std::vector<std::string>{
                                      "Culling group was not disposed. You have to call Dispose explicitly from "
                                      "the main thread. This will likely result in a crash."}));
}

// The script's Dispose from inside its own event: the delivery still reads
// the group, so it must stay allocated until the delivery ends.
std::vector<brisol::Ref<GroupScripts::Group>> g_Scripts;
int g_Deliveries = 0;

void DisposeEveryGroup(CullingGroup&, const CullingGroupEvent*, int32_t)
{
    ++g_Deliveries;
    for (const brisol::Ref<GroupScripts::Group>& script : g_Scripts)
        CullingGroupDispose(script.Get());
}

TEST_F(CullingGroupCallsTest, DisposingFromAnEventEndsTheDeliveryForEveryDisposedGroup)
{
    g_Scripts = {MakeGroup(), MakeGroup()};
    // Each sphere turns visible (first batch) after a band change nobody saw.
    for (const brisol::Ref<GroupScripts::Group>& script : g_Scripts)
        static_cast<CullingGroup*>(script->m_NativeHandle)->previousState = {0x01};
    const int32_t listed = Groups().Count();
    g_Deliveries = 0;
    // The view's camera is 1, matching targetCamera in MakeGroup, as a group of another camera
    // would get no events. Two groups have changes, yet one delivery is expected because the first
    // callback disposes both.
    UpdateCullingGroups(Groups(), CullingGroupView{1, &kEverywhere, 1}, &DisposeEveryGroup);
    EXPECT_EQ(g_Deliveries, 1);
    EXPECT_EQ(Groups().Count(), listed - 2);
    // The vector outlives the test, so the script objects are let go here.
    g_Scripts.clear();
}

TEST_F(CullingGroupCallsTest, AGroupScriptsLeftIsFreedWithTheListAndItsScriptLetGo)
{
    brisol::Ref<GroupScripts::Group> script = MakeGroup();
    // This handle is how the native group finds its script object to clear m_NativeHandle.
    static_cast<CullingGroup*>(script->m_NativeHandle)->scriptObject = ScriptingGCHandleNew(script.Get());
    // TearDown calls this again, so destroying an already destroyed list must be harmless.
    DestroyCullingGroups();
    EXPECT_EQ(script->m_NativeHandle, nullptr) << "its finalizer would free the group a second time";
}
} // namespace
