/*
 * Checks a one-entry memory in front of a slower lookup: Find returns the remembered object while
 * it is still valid and otherwise calls the lookup it is given. The tests count those calls to
 * tell a recalled answer from a fresh one. They also destroy objects between calls, during a call
 * and across a restart of the tables, after which the old pointer must not come back.
 */
#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/RememberedObject.h"

#include <thread>

namespace
{
using RememberedObjects = ObjectTablesTest;

// A live-object lookup that counts how often it is asked.
struct CountingLookup
{
    EditorExtension* operator()(int32_t instanceID) const
    {
        ++calls;
        // The cast checks nothing, so only ids of EditorExtension objects may be asked for; a null
        // result passes through unchanged.
        return static_cast<EditorExtension*>(FindLiveObject(instanceID));
    }
    // Mutable because the call operator is const but still has to count.
    mutable int calls = 0;
};

TEST_F(RememberedObjects, AFoundObjectIsRememberedForItsIdUntilAnObjectLeavesTheTable)
{
    EditorExtension* kept = Make<EditorExtension>();
    EditorExtension* bystander = Make<EditorExtension>();
    RememberedObject<EditorExtension> remembered;
    CountingLookup lookup;
    EXPECT_EQ(remembered.Find(kept->GetInstanceID(), lookup), kept);
    EXPECT_EQ(remembered.Find(kept->GetInstanceID(), lookup), kept);
    EXPECT_EQ(lookup.calls, 1);
    EXPECT_EQ(remembered.Find(bystander->GetInstanceID(), lookup), bystander) << "another id is looked up";
    EXPECT_EQ(lookup.calls, 2);
    // Finding the bystander took the single place, so going back to the first id costs a third
    // call.
    EXPECT_EQ(remembered.Find(kept->GetInstanceID(), lookup), kept);
    EXPECT_EQ(lookup.calls, 3);

    // A registration never replaces an entry, so objects joining keep it valid.
    Make<EditorExtension>();
    EXPECT_EQ(remembered.Find(kept->GetInstanceID(), lookup), kept);
    EXPECT_EQ(lookup.calls, 3);

    // Any object leaving may be the kept one: it is looked up again.
    DeleteObjectUnderLock(bystander);
    EXPECT_EQ(remembered.Find(kept->GetInstanceID(), lookup), kept);
    EXPECT_EQ(lookup.calls, 4);
}

TEST_F(RememberedObjects, ADestroyedObjectIsNeverRecalled)
{
    EditorExtension* kept = Make<EditorExtension>();
    const int32_t id = kept->GetInstanceID();
    RememberedObject<EditorExtension> remembered;
    CountingLookup lookup;
    ASSERT_EQ(remembered.Find(id, lookup), kept);
    DeleteObjectUnderLock(kept);
    EXPECT_EQ(remembered.Find(id, lookup), nullptr);
}

TEST_F(RememberedObjects, AnObjectThatLeftOnAnotherThreadWhileItWasBeingFoundIsNeverRecalled)
{
    // The lookup found the object, then another thread destroyed it before
    // it was kept: kept as good since its leaving, a freed object would be
    // recalled on every later ask.
    Make<EditorExtension>();
    EditorExtension* object = Make<EditorExtension>();
    const int32_t id = object->GetInstanceID();
    RememberedObject<EditorExtension> remembered;
    CountingLookup lookup;
    remembered.Find(id,
                    [&](int32_t instanceID)
                    {
                        EditorExtension* found = lookup(instanceID);
                        // Joined before the lookup returns, so the object is already gone when
                        // Find receives the pointer. The result of this Find is ignored, because
                        // it may point to freed memory.
                        std::thread([&] { DeleteObjectUnderLock(object); }).join();
                        return found;
                    });
    EXPECT_EQ(remembered.Find(id, lookup), nullptr);
}

TEST_F(RememberedObjects, NothingFoundIsNothingKept)
{
    EditorExtension* object = Make<EditorExtension>();
    const int32_t id = object->GetInstanceID();
    RememberedObject<EditorExtension> remembered;
    int calls = 0;
    const auto nothing = [&](int32_t) -> EditorExtension*
    {
        ++calls;
        return nullptr;
    };
    EXPECT_EQ(remembered.Find(id, nothing), nullptr);
    EXPECT_EQ(remembered.Find(id, nothing), nullptr);
    EXPECT_EQ(calls, 2) << "an id that names nothing now may name an object later";
    CountingLookup lookup;
    // The same id now finds its object, which it could not if the earlier null had been kept as
    // the answer.
    EXPECT_EQ(remembered.Find(id, lookup), object);
}

TEST_F(RememberedObjects, ObjectsOfAnEarlierRunOfTheTablesAreNotRecalled)
{
    Object* object = Object::Produce(ClassID::EditorExtension, 70, kMemBaseObject, kCreateObjectDefault);
    RememberedObject<EditorExtension> remembered;
    CountingLookup lookup;
    ASSERT_EQ(remembered.Find(70, lookup), object);
    // Restarting the tables drops the entry for 70 but not the object's memory, so the remembered
    // pointer must be refused although nobody deleted the object.
    CleanupObjectTables();
    InitializeObjectTables();
    EXPECT_EQ(remembered.Find(70, lookup), nullptr);
    // Frees the memory directly, since the new tables have no entry for this object.
    DeleteObjectMemory(object);
}
} // namespace
