/*
 * Follows objects through drawing an id, registration in the live table, events, lookup,
 * persistence and destruction. Tests make objects through Make or Object::Produce and then probe
 * the table with FindLiveObject. A mock persistent manager and fake scripting links are installed
 * through global setters, so they have to be uninstalled before they go out of scope. Tests that
 * expect exact ids rely on the counter starting over for each test, and the threaded ones use
 * semaphores to fix the order of lookup and destruction.
 */
#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/BaseClasses/ScriptingObjectLinks.h"

#include <gmock/gmock.h>

#include <functional>
#include <semaphore>
#include <thread>
#include <utility>

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Return;
using ::testing::StrictMock;

namespace
{
// Tests wrap this in StrictMock, so a call without a matching expectation fails the test. That is
// how they show that the manager is not asked.
class MockPersistentManager : public PersistentManagerInterface
{
public:
    MOCK_METHOD(void, MakeObjectUnpersistent, (int32_t, int32_t), (override));
    MOCK_METHOD(Object*, ReadObject, (int32_t), (override));
    MOCK_METHOD(Object*, ObjectForReadThreadSafe, (int32_t), (override));
    MOCK_METHOD(Object*, FindReadObjectThreadSafe, (int32_t), (override));
    MOCK_METHOD(bool, IsObjectLoadable, (int32_t), (override));
    MOCK_METHOD(void, InstanceIDToPersistentIdentifier, (int32_t, int32_t&, int64_t&), (override));
    MOCK_METHOD(int32_t, PersistentIdentifierToInstanceID, (int32_t, int64_t), (override));
};

// Installs a persistent manager for the scope of a test.
class InstalledPersistentManager
{
public:
    // Takes the manager by reference and passes on its address, so declare the manager first:
    // locals are destroyed in reverse order, and the global pointer is then cleared while the
    // manager still exists.
    explicit InstalledPersistentManager(PersistentManagerInterface& manager)
    {
        SetPersistentManagerInterface(&manager);
    }
    ~InstalledPersistentManager() { SetPersistentManagerInterface(nullptr); }
};

// A script twin: the fields the native side clears.
struct FakeTwin
{
    int32_t instanceID = 0;
    void* nativeObject = nullptr;
};

class FakeScriptingLinks : public ScriptingObjectLinks
{
public:
    // Counts up from 100, so the first handle is 101, and no number is handed out twice.
    uint32_t CreateStrongHandle(void*) override { return ++lastHandle; }
    // Records handles in the order they are freed, repeats included, so a test sees a double
    // release as an extra element.
    void FreeHandle(uint32_t handle) override { freed.push_back(handle); }
    void ClearInstanceID(void* twin) override { static_cast<FakeTwin*>(twin)->instanceID = 0; }
    void ClearNativeObject(void* twin) override { static_cast<FakeTwin*>(twin)->nativeObject = nullptr; }

    uint32_t lastHandle = 100;
    std::vector<uint32_t> freed;
};

using ObjectIds = ObjectTablesTest;

TEST_F(ObjectIds, RunTimeIdsCountDownByTwoFromMinusTwelve)
{
    EXPECT_EQ(Make<EditorExtension>()->GetInstanceID(), -12);
    EXPECT_EQ(Make<EditorExtension>()->GetInstanceID(), -14);
    // Reserved ids come from the same counter, so they never collide.
    EXPECT_EQ(Object::ReserveInstanceID(), -16);
    // The reserved -16 is used up although no object was made for it, so this object gets the id
    // after it.
    EXPECT_EQ(Make<TestTrackedObject>()->GetInstanceID(), -18);
}

class InstanceIDCounterAdvance : public ObjectTablesTest,
                                 public ::testing::WithParamInterface<std::pair<int32_t, int32_t>>
{
};

TEST_P(InstanceIDCounterAdvance, MovesBelowTheGlobalManagerFloorOnlyWhenAbove)
{
    const auto [counter, nextID] = GetParam();
    // Uses up ids until the last one issued is the wanted start. The start must be an id the
    // counter really passes, even and no higher than -12; the loop would step past -13, for
    // example.
    while (Object::ReserveInstanceID() != counter)
    {
    }
    Object::AdvanceInstanceIDCounter();
    EXPECT_EQ(Make<EditorExtension>()->GetInstanceID(), nextID);
}

// The middle cases sit around the floor. After -9998 the plain next id would be -10000, but the
// advance makes it -10002. After -10000 the next id is -10002 either way, and after -10002 the
// counter just goes on to -10004.
INSTANTIATE_TEST_SUITE_P(Counters, InstanceIDCounterAdvance,
                         ::testing::Values(std::make_pair(-12, -10002), std::make_pair(-500, -10002),
                                           std::make_pair(-9998, -10002), std::make_pair(-10000, -10002),
                                           std::make_pair(-10002, -10004), std::make_pair(-20000, -20002)));

TEST_F(ObjectIds, TheRegistryStartsWithItsFullBucketArray)
{
    ASSERT_NE(GetInstanceIDMap(), nullptr);
    EXPECT_EQ(GetInstanceIDMap()->bucket_count(), kInstanceIDMapInitialBuckets);
    // The first object made would get -12, so this id must not be found while nothing has been
    // made.
    EXPECT_EQ(FindLiveObject(-12), nullptr);
}

using ObjectProduce = ObjectTablesTest;

TEST_F(ObjectProduce, GivesNullForAbstractAndUnknownClasses)
{
    // Mixes classes that can't be instantiated with numbers that name no registered class, a
    // negative and a very large one among them, so null is also shown for ids far outside the
    // usual range.
    for (int32_t classID : std::initializer_list<int32_t>{ClassID::Object, ClassID::LevelGameManager,
                                                          ClassID::GlobalGameManager, ClassID::GameManager,
                                                          ClassID::NamedObject, 7, 299, 326, -1, 327, 5000})
    {
        // Adds the class id to a failure message, which would otherwise not tell which turn of the
        // loop failed.
        SCOPED_TRACE(classID);
        EXPECT_EQ(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    }
    // Nothing was registered and no id was used.
    EXPECT_EQ(Make<EditorExtension>()->GetInstanceID(), -12);
}

TEST_F(ObjectProduce, RegistersByModeAndWritesTheClassIntoTheFlags)
{
    Object* loaded =
        Object::Produce(ClassID::EditorExtension, 40, kMemResource, kCreateObjectFromNonMainThread);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 40);
    EXPECT_EQ(loaded->GetCachedClassID(), ClassID::EditorExtension);
    EXPECT_EQ(loaded->GetMemoryLabel(), kMemResource);
    EXPECT_EQ(FindLiveObject(40), nullptr) << "made on a loading thread: registered only when integrated";
    // Registration is a separate step for this mode. It reports success, and only after it does
    // the lookup find the object under the id given to Produce.
    EXPECT_TRUE(Object::RegisterLoadedObject(loaded));
    EXPECT_EQ(FindLiveObject(40), loaded);

    Object* given = Object::Produce(TestTrackedObject::kClassID, 42, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(FindLiveObject(42), given);
    EXPECT_EQ(std::string(given->GetClassName()), "TestTrackedObject");

    // This mode leaves the locking to the caller, so the object mutex is held around the whole
    // call.
    LockObjectMutex();
    Object* unlocked =
        Object::Produce(ClassID::EditorExtension, 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectMutex();
    // An id argument of 0 asks for a fresh id. It is still the first one, -12, because the objects
    // made with the given ids 40 and 42 took nothing from the counter.
    EXPECT_EQ(unlocked->GetInstanceID(), -12);
    EXPECT_EQ(FindLiveObject(-12), unlocked);

    for (Object* object : {loaded, given, unlocked})
        DeleteObjectUnderLock(object);
    // Deletion empties the table entry both for an id that was given (40) and for one that was
    // drawn (-12).
    EXPECT_EQ(FindLiveObject(40), nullptr);
    EXPECT_EQ(FindLiveObject(-12), nullptr);
}

TEST_F(ObjectIds, FlagsWordFieldsStayIndependent)
{
    Object* object = Object::Produce(TestTrackedObject::kClassID, 0, kMemResource, kCreateObjectDefault);
    // Passes all 32 bits, of which only the low six come back (0x3F). The surplus must not spill
    // into the persistent bit, the memory label or the class id, which share the word and are read
    // next.
    object->SetHideFlags(0xFFFFFFFF);
    EXPECT_EQ(object->GetHideFlags(), 0x3Fu);
    Object::SetIsPersistent(object, true);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(object->GetMemoryLabel(), kMemResource);
    EXPECT_EQ(object->GetCachedClassID(), TestTrackedObject::kClassID);

    // 0x40 is the first bit above the hide flags and is dropped, which leaves 0x5. The result also
    // shows that a new value replaces the earlier 0x3F instead of being merged with it.
    object->SetHideFlags(0x40 | 0x5);
    Object::SetIsPersistent(object, false);
    EXPECT_EQ(object->GetHideFlags(), 0x5u);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(object->GetMemoryLabel(), kMemResource);
    EXPECT_EQ(object->GetCachedClassID(), TestTrackedObject::kClassID);
    DeleteObjectUnderLock(object);
}

TEST_F(ObjectIds, DuplicateIdKeepsTheFirstObjectEvenAfterTheSecondIsDestroyed)
{
    // Must exist before the second Produce, because the message about the taken id is logged
    // during that call.
    LogCapture log;
    Object* first = Object::Produce(ClassID::EditorExtension, 60, kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::Produce(ClassID::EditorExtension, 60, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindLiveObject(60), first);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("60")));

    // The second object was made with id 60 too, but the table entry belongs to the first.
    // Removing the entry by id alone would make the first object impossible to find.
    DeleteObjectUnderLock(second);
    EXPECT_EQ(FindLiveObject(60), first);
    DeleteObjectUnderLock(first);
    EXPECT_EQ(FindLiveObject(60), nullptr);
}

TEST_F(ObjectIds, AThreadThatFoundAnObjectFindsNothingOnceAnotherThreadDestroyedIt)
{
    // Lookups remember what each thread found: a destruction anywhere must
    // reach every thread's memory. (A bystander keeps the table from being
    // empty, so the last lookup has to find this object gone, not the table.)
    Make<EditorExtension>();
    EditorExtension* object = Make<EditorExtension>();
    const int32_t id = object->GetInstanceID();
    std::binary_semaphore found{0};
    std::binary_semaphore destroyed{0};
    Object* before = nullptr;
    // Starts out non-null, so the final check passes only if the reader's last lookup really
    // returned null.
    Object* after = object;
    std::thread reader(
        [&]
        {
            // Asked twice, so that the second answer can come from what the thread remembers of
            // the first.
            before = FindLiveObject(id);
            before = FindLiveObject(id);
            found.release();
            destroyed.acquire();
            after = FindLiveObject(id);
        });
    found.acquire();
    // Runs between the two semaphores: the reader has already found the object and makes its last
    // lookup only after the deletion is complete.
    DeleteObjectUnderLock(object);
    destroyed.release();
    // The reader writes before and after, so they may be read here only once it has been joined.
    reader.join();
    EXPECT_EQ(before, object);
    EXPECT_EQ(after, nullptr);
}

// A persistent object unloaded and loaded again keeps its id: whatever way
// the first one left, a lookup remembered before must give way to the second,
// on the thread that destroyed it and on any other.
TEST_F(ObjectIds, AnIdRegisteredAgainAfterItsObjectLeftNamesTheNewObjectOnEveryThread)
{
    // Static, so the lambdas below can use it, and even take its address for the batch call,
    // without capturing it.
    static constexpr int32_t kID = 90;
    struct Case
    {
        const char* how;
        std::function<void(Object*)> leave;
    };
    const Case cases[] = {
        {"deleted under the lock", [](Object* object) { DeleteObjectUnderLock(object); }},
        {"destroyed by id", [](Object*) { DestroyObjectByInstanceID(kID); }},
        {"deleted alone", [](Object* object) { DeleteSingleObject(object); }},
        {"deleted in a batch", [](Object*) { DeleteObjectsInBatches(&kID, 1); }},
        {"deleted in a batch the worker frees",
         [](Object*)
         {
             // The worker is started and stopped within the step, so it does not run on into the
             // lookups that follow.
             StartBatchDeleteThread();
             DeleteObjectsInBatches(&kID, 1);
             StopBatchDeleteThread();
         }},
    };
    // Stays alive through all cases, so the table is not empty once the first object has left and
    // the lookup has to miss on the id itself.
    Make<EditorExtension>();
    for (const Case& c : cases)
    {
        Object* first = Object::Produce(ClassID::EditorExtension, kID, kMemBaseObject, kCreateObjectDefault);
        Object* seenBefore = nullptr;
        Object* seenAfter = nullptr;
        // Both semaphores are made anew for each case and start at zero; a count left from an
        // earlier case would let a thread run ahead.
        std::binary_semaphore found{0};
        std::binary_semaphore reloaded{0};
        std::thread reader(
            [&]
            {
                seenBefore = FindLiveObject(kID);
                seenBefore = FindLiveObject(kID);
                found.release();
                reloaded.acquire();
                seenAfter = FindLiveObject(kID);
            });
        found.acquire();
        // Gives this thread a remembered answer as well, so the lookup after the object has left
        // tests the destroying thread's memory as well as the reader's.
        ASSERT_EQ(FindLiveObject(kID), first) << c.how;
        c.leave(first);
        EXPECT_EQ(FindLiveObject(kID), nullptr) << c.how;
        // Of another size, so it never takes the first one's memory.
        Object* second =
            Object::Produce(TestGlobalManager::kClassID, kID, kMemBaseObject, kCreateObjectDefault);
        // Released only after the second object is registered. The reader makes no lookup in
        // between, so it has to go straight from remembering the first object to finding the
        // second.
        reloaded.release();
        reader.join();
        EXPECT_EQ(seenBefore, first) << c.how;
        EXPECT_EQ(FindLiveObject(kID), second) << c.how;
        EXPECT_EQ(seenAfter, second) << c.how;
        DeleteObjectUnderLock(second);
    }
}

TEST_F(ObjectIds, TheMapsReservedKeysAreRefused)
{
    LogCapture log;
    // The map uses these two values to mark empty and deleted slots; an object stored under one of
    // them would be mistaken for such a slot.
    for (int32_t reserved : std::initializer_list<int32_t>{kInstanceIDMapEmptyKey, kInstanceIDMapDeletedKey})
    {
        Object* object =
            Object::Produce(ClassID::EditorExtension, reserved, kMemBaseObject, kCreateObjectDefault);
        EXPECT_EQ(FindLiveObject(reserved), nullptr);
        EXPECT_EQ(PPtr<Object>(reserved).Dereference(), nullptr);
        DeleteObjectUnderLock(object);
    }
    // Two keys give two messages in total, so the failed lookups and the deletion of the
    // unregistered objects add none.
    EXPECT_EQ(log.TakeMessages().size(), 2u);
}

using ObjectEvents = ObjectTablesTest;

struct EventRecord
{
    std::vector<std::pair<int, int32_t>> calls; // (listener, event id)
    // Combined with the result of each call by &=, so a single call that finds the sender
    // unregistered leaves it false for good.
    bool senderWasRegistered = true;
};

// The listener number is a template argument, which gives functions of one signature that AddEvent
// and RemoveEvent can tell apart while they all share one record.
template <int kListener>
void RecordEvent(void* userData, Object* sender, int32_t eventID)
{
    auto* record = static_cast<EventRecord*>(userData);
    record->calls.emplace_back(kListener, eventID);
    record->senderWasRegistered &= FindLiveObject(sender->GetInstanceID()) == sender;
}

// Reports as listener 0 and then removes itself while the event is still being sent. The sender
// has to reach the remaining listeners although the node it is visiting has gone.
void RemoveSelf(void* userData, Object* sender, int32_t eventID)
{
    RecordEvent<0>(userData, sender, eventID);
    Object::RemoveEvent(sender, &RemoveSelf, userData);
}

TEST_F(ObjectEvents, DestructionCallsEachListenerOnceNewestFirstWhileStillRegistered)
{
    EventRecord record;
    Object* object = Make<TestTrackedObject>();
    Object::AddEvent(object, &RecordEvent<1>, &record);
    Object::AddEvent(object, &RemoveSelf, &record);
    Object::AddEvent(object, &RecordEvent<2>, &record);

    DeleteObjectUnderLock(object);
    // Added as 1, 0, 2 and called as 2, 0, 1. Listener 1 comes right after the one that removes
    // itself, so it would be missed if the walk lost its place there.
    EXPECT_THAT(record.calls,
                ElementsAre(std::make_pair(2, kWillDestroyEvent), std::make_pair(0, kWillDestroyEvent),
                            std::make_pair(1, kWillDestroyEvent)));
    EXPECT_TRUE(record.senderWasRegistered);
}

TEST_F(ObjectEvents, RemoveTakesOnlyTheNewestMatchingNode)
{
    EventRecord record;
    Object* object = Make<TestTrackedObject>();
    Object::AddEvent(object, &RecordEvent<1>, &record);
    Object::AddEvent(object, &RecordEvent<2>, &record);
    Object::AddEvent(object, &RecordEvent<1>, &record);

    // From newest to oldest the nodes are 1, 2, 1. Removing the newest leaves 2, 1, the order
    // expected below; removing the oldest would have left 1, 2.
    Object::RemoveEvent(object, &RecordEvent<1>, &record);
    EXPECT_TRUE(Object::HasEvent(object, &RecordEvent<1>, &record));
    Object::InvokeEvent(object, kAnimatorClearedBindingsEvent);
    EXPECT_THAT(record.calls, ElementsAre(std::make_pair(2, kAnimatorClearedBindingsEvent),
                                          std::make_pair(1, kAnimatorClearedBindingsEvent)));

    Object::RemoveEvent(object, &RecordEvent<1>, &record);
    Object::RemoveEvent(object, &RecordEvent<1>, &record); // absent: nothing happens
    EXPECT_FALSE(Object::HasEvent(object, &RecordEvent<1>, &record));
    EXPECT_TRUE(Object::HasEvent(object, &RecordEvent<2>, &record));
    // The user data is part of the match: the same function with another pointer counts as a
    // different listener.
    EXPECT_FALSE(Object::HasEvent(object, &RecordEvent<2>, nullptr));
    Object::RemoveEvent(object, &RecordEvent<2>, &record);
    DeleteObjectUnderLock(object);
    // Still the two calls from InvokeEvent: the deletion found no listener left to call.
    EXPECT_EQ(record.calls.size(), 2u);
}

using ObjectDestruction = ObjectTablesTest;

TEST_F(ObjectDestruction, CleanupRunsOutOfTheMapAndDetachesTheScriptTwin)
{
    FakeScriptingLinks links;
    SetScriptingObjectLinks(&links);
    FakeTwin twin;

    Object* object = Make<TestTrackedObject>();
    // Links both sides, the twin to the object and the object to the twin, so that cleanup has
    // something to clear on each.
    twin.instanceID = object->GetInstanceID();
    twin.nativeObject = object;
    object->SetCachedScriptingObject(&twin);
    EXPECT_EQ(object->GetScriptGCHandle(), 101u);

    // Static because onCleanup is a plain function pointer, whose lambda can't capture locals. It
    // is set to true first, so a hook that never ran would fail the check.
    static bool registeredDuringCleanup;
    registeredDuringCleanup = true;
    TestTrackedObject::onCleanup = [](Object* self)
    { registeredDuringCleanup = FindLiveObject(self->GetInstanceID()) != nullptr; };
    // Only the first half of a deletion: the memory stays valid, so the cleared fields can be
    // inspected before DeleteObjectMemory releases it.
    Object::CleanupBeforeDelete(object);
    EXPECT_FALSE(registeredDuringCleanup);
    EXPECT_EQ(object->GetInstanceID(), 0);
    EXPECT_EQ(twin.instanceID, 0);
    EXPECT_EQ(twin.nativeObject, nullptr);
    EXPECT_THAT(links.freed, ElementsAre(101u));
    EXPECT_EQ(object->GetCachedScriptingObject(), nullptr);
    EXPECT_EQ(object->GetScriptGCHandle(), 0u);
    DeleteObjectMemory(object);
    // The links object is a local, so the global pointer to it must be cleared before the test
    // returns.
    SetScriptingObjectLinks(nullptr);
}

TEST_F(ObjectDestruction, NullAndUnknownIdsDestroyNothingAndReportNothing)
{
    Object* bystander = Make<EditorExtension>();
    const int32_t bystanderID = bystander->GetInstanceID();
    // Starts after the bystander is made, so only the destroy calls below can leave a message in
    // it.
    LogCapture log;
    DeleteSingleObject(nullptr);
    DeleteObjectUnderLock(nullptr);
    DeleteObjectInternal(nullptr);
    DeleteObjectMemory(nullptr);
    Object::CleanupBeforeDelete(nullptr);
    DestroyObjectByInstanceID(0);
    // The ids just around the bystander's belong to no object.
    DestroyObjectByInstanceID(bystanderID - 2);
    DestroyObjectByInstanceID(bystanderID + 2);
    EXPECT_EQ(FindLiveObject(bystanderID), bystander);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ObjectDestruction, OnlyPersistentObjectsAreUnpersistedInTheirFile)
{
    StrictMock<MockPersistentManager> manager;
    InstalledPersistentManager installed(manager);
    Object* transient = Make<EditorExtension>();
    Object* persistent = Make<EditorExtension>();
    Object::SetIsPersistent(persistent, true);
    // Saved now, because the object can't be asked for its id after it has been deleted.
    const int32_t persistentID = persistent->GetInstanceID();

    // Set before both deletions: a call for the transient object would match no expectation and
    // fail the strict mock.
    EXPECT_CALL(manager, MakeObjectUnpersistent(persistentID, 1));
    DeleteSingleObject(transient);
    DeleteSingleObject(persistent);
    EXPECT_EQ(FindLiveObject(persistentID), nullptr);

    Object* byID = Make<EditorExtension>();
    const int32_t id = byID->GetInstanceID();
    // This object was never marked persistent, yet destroying it by id does tell the manager. The
    // second argument is 0 here, where DeleteSingleObject passes 1.
    EXPECT_CALL(manager, MakeObjectUnpersistent(id, 0));
    DestroyObjectByInstanceID(id);
    EXPECT_EQ(FindLiveObject(id), nullptr);
}

using ObjectLookups = ObjectTablesTest;

TEST_F(ObjectLookups, WithoutFilesNothingLoadsAndReferencesCarryInstanceIds)
{
    Object* object = Make<EditorExtension>();
    EXPECT_EQ(PPtr<Object>(object->GetInstanceID()).Dereference(), object);
    EXPECT_EQ(PPtr<Object>(0).Dereference(), nullptr);
    EXPECT_EQ(ReadPersistentObject(7), nullptr);
    EXPECT_EQ(InstanceIDToObjectForRead(object->GetInstanceID(), true), object);
    EXPECT_EQ(InstanceIDToObjectLocked(object->GetInstanceID(), true), object);
    EXPECT_TRUE(IsInstanceIDLoadable(object->GetInstanceID()));
    EXPECT_FALSE(IsInstanceIDLoadable(8));

    // Both start at -1, so the zeros checked below show that the call wrote to each of them.
    int32_t fileID = -1;
    int64_t pathID = -1;
    InstanceIDToPersistentIdentifier(object->GetInstanceID(), fileID, pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);
    EXPECT_EQ(PersistentIdentifierToInstanceID(1, 5), 0);
}

TEST_F(ObjectLookups, OnlyPositiveUnknownIdsAskThePersistentManager)
{
    StrictMock<MockPersistentManager> manager;
    InstalledPersistentManager installed(manager);
    Object* live = Make<EditorExtension>();

    EXPECT_EQ(PPtr<Object>(0).Dereference(), nullptr);
    // Negative ids are given out at run time and 0 means no object, so neither can name something
    // stored in a file. The strict mock fails if the manager is asked about them.
    EXPECT_EQ(ReadPersistentObject(-40), nullptr);
    EXPECT_EQ(PPtr<Object>(-40).Dereference(), nullptr);
    EXPECT_EQ(PPtr<Object>(live->GetInstanceID()).Dereference(), live);

    // The returned object has a negative id of its own, not 44: the dereference hands on what
    // ReadObject gives.
    EXPECT_CALL(manager, ReadObject(44)).WillOnce(Return(live));
    EXPECT_EQ(PPtr<Object>(44).Dereference(), live);
}

TEST_F(ObjectLookups, ReferencesOfAnotherClassDereferenceToNull)
{
    Object* manager = Make<TestGlobalManager>();
    // The id resolves through a base class of the object, while the next reference, typed to a
    // class the object does not derive from, gives null for the same live id.
    EXPECT_EQ(PPtr<GameManager>(manager->GetInstanceID()).Dereference(), manager);
    EXPECT_EQ(PPtr<EditorExtension>(manager->GetInstanceID()).Dereference(), nullptr);
    EXPECT_STREQ(PPtr<EditorExtension>::GetTypeString(), "PPtr<EditorExtension>");
}

TEST_F(ObjectLookups, CollectsObjectsByClassInIdOrder)
{
    Object* a = Make<EditorExtension>();
    Object* b = Make<TestGlobalManager>();
    Object* c = Make<TestTrackedObject>();
    Object* d = Make<TestLevelManager>();

    dynamic_array<Object*> objects;
    FindObjectsOfClassID(ClassID::EditorExtension, objects, true);
    // Ids count down, so ascending id order is the reverse of creation: c (-16) comes before a
    // (-12), and below d (-18) comes before b (-14).
    EXPECT_THAT(objects, ElementsAre(c, a));
    dynamic_array<int32_t> ids;
    FindInstanceIDsOfClassID(ClassID::GameManager, ids, true);
    EXPECT_THAT(ids, ElementsAre(d->GetInstanceID(), b->GetInstanceID()));
    // Emptied first, so that the four ids counted next come from this search alone.
    ids.clear();
    FindInstanceIDsOfClassID(ClassID::Object, ids, false);
    EXPECT_EQ(ids.size(), 4u);

    int32_t list[] = {a->GetInstanceID(), 77, 0, d->GetInstanceID(), -900};
    // Zeroes the entries whose ids are registered, a and d, in place. The unknown 77 and -900 and
    // the entry that is already 0 stay as they are; 5 is the length of the list.
    ClearRegisteredInstanceIDs(list, 5);
    EXPECT_THAT(list, ElementsAre(0, 77, 0, 0, -900));
}
} // namespace
