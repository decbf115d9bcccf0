/*
 * Checks the table of manager slots: deleting a manager empties its slots, managers report their
 * class name as their name, and each slot expects the class registered under its manager's name.
 */
#include "ObjectTestSupport.h"

namespace
{
using GameManagers = ObjectTablesTest;

TEST_F(GameManagers, DestroyingAManagerEmptiesEverySlotThatHeldIt)
{
    Object* manager = Make<TestGlobalManager>();
    Object* other = Make<TestLevelManager>();
    SetManagerInTable(kTimeManager, manager);
    // The same manager sits in two slots, so a deletion that stopped at the first match would
    // leave a dangling pointer in the other.
    SetManagerInTable(kNetworkManager, manager);
    SetManagerInTable(kRenderSettings, other);

    DeleteObjectUnderLock(manager);
    EXPECT_FALSE(IsManagerLoaded(kTimeManager));
    EXPECT_FALSE(IsManagerLoaded(kNetworkManager));
    EXPECT_EQ(GetManagerByIndex(kRenderSettings), other);
}

TEST_F(GameManagers, ManagersAreNamedAfterTheirClass)
{
    EXPECT_STREQ(Make<TestGlobalManager>()->GetName(), "TestGlobalManager");
    EXPECT_STREQ(Make<TestLevelManager>()->GetName(), "TestLevelManager");
    Object* extension = Make<EditorExtension>();
    EXPECT_STREQ(extension->GetName(), "");
    // This class stores no name, so setting one has no effect.
    extension->SetName("ignored");
    EXPECT_STREQ(extension->GetName(), "");
}

TEST_F(GameManagers, SlotsOfUnregisteredClassesExpectNone)
{
    // Fills in the expected class IDs that the loop reads.
    InitManagerTableClasses();
    // A slot expects the class registered under its manager's name, and none
    // while no such class is registered.
    for (int32_t index = 0; index < kManagerCount; ++index)
        EXPECT_EQ(GetManagerTable().expectedClassIDs[index], ClassNameToClassID(GetManagerClassName(index)))
            << GetManagerClassName(index);
    // A concrete case: this class isn't registered, so its slot expects kNoClassID although its
    // name is known.
    EXPECT_EQ(ClassNameToClassID("RuntimeInitializeOnLoadManager"), kNoClassID);
    EXPECT_EQ(GetManagerTable().expectedClassIDs[kRuntimeInitializeOnLoadManager], kNoClassID);
    EXPECT_STREQ(GetManagerClassName(kRuntimeInitializeOnLoadManager), "RuntimeInitializeOnLoadManager");
    EXPECT_STREQ(GetManagerClassName(kNavMeshSettings), "NavMeshSettings");
    EXPECT_TRUE(IsWorldPlaying());
}
} // namespace
