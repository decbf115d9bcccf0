#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/RememberedObject.h"

namespace
{
using RememberedObjects = ObjectTablesTest;

TEST_F(RememberedObjects, AKeptObjectIsRecalledForItsIdUntilAnObjectLeavesTheTable)
{
    EditorExtension* kept = Make<EditorExtension>();
    EditorExtension* bystander = Make<EditorExtension>();
    RememberedObject<EditorExtension> remembered;
    remembered.Keep(kept->GetInstanceID(), kept);
    EXPECT_EQ(remembered.Recall(kept->GetInstanceID()), kept);
    EXPECT_EQ(remembered.Recall(bystander->GetInstanceID()), nullptr) << "another id is looked up";

    // A registration never replaces an entry, so objects joining keep it valid.
    Make<EditorExtension>();
    EXPECT_EQ(remembered.Recall(kept->GetInstanceID()), kept);

    // Any object leaving may be the kept one: it is looked up again.
    DeleteObjectUnderLock(bystander);
    EXPECT_EQ(remembered.Recall(kept->GetInstanceID()), nullptr);
}

TEST_F(RememberedObjects, ADestroyedObjectIsNeverRecalled)
{
    EditorExtension* kept = Make<EditorExtension>();
    const int32_t id = kept->GetInstanceID();
    RememberedObject<EditorExtension> remembered;
    remembered.Keep(id, kept);
    DeleteObjectUnderLock(kept);
    EXPECT_EQ(remembered.Recall(id), nullptr);
    EXPECT_EQ(FindLiveObject(id), nullptr);
}

TEST_F(RememberedObjects, NothingFoundIsNothingKept)
{
    EditorExtension* object = Make<EditorExtension>();
    RememberedObject<EditorExtension> remembered;
    remembered.Keep(object->GetInstanceID(), object);
    remembered.Keep(object->GetInstanceID(), nullptr);
    EXPECT_EQ(remembered.Recall(object->GetInstanceID()), nullptr);
    EXPECT_EQ(remembered.Recall(0), nullptr);
}

TEST_F(RememberedObjects, ObjectsOfAnEarlierRunOfTheTablesAreNotRecalled)
{
    Object* object = Object::Produce(ClassID::EditorExtension, 70, kMemBaseObject, kCreateObjectDefault);
    RememberedObject<Object> remembered;
    remembered.Keep(70, object);
    CleanupObjectTables();
    InitializeObjectTables();
    EXPECT_EQ(remembered.Recall(70), nullptr);
    DeleteObjectMemory(object);
}
} // namespace
