/*
 * Checks the order in which an AwakeFromLoadQueue wakes the objects put into it. The test classes
 * log their checks and awakes under a label, and the tests compare that log with the expected
 * sequence. The queue sorts objects into buckets by class and wakes the buckets in rising order;
 * scripts follow their execution order, which the fixture supplies through a global callback. The
 * last tests cover objects deleted while queued and the entry of loaded objects into the live
 * object map.
 */
#include "GameObjectTestSupport.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// Logs "<label> check" and "<label> awake <mode>" into the component event log.
template <class Base>
class Logged : public Base
{
public:
    using Base::Base;
    // Only logs and does not call the base, so the log holds nothing but the order of the queue's
    // calls.
    void CheckConsistency() override { ComponentEventLog().push_back(label + " check"); }
    // The mode is written as its number, so kActivateAwakeFromLoad shows up as 8 and
    // kDidLoadFromDisk as 3.
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        ComponentEventLog().push_back(label + " awake " + std::to_string(mode));
    }
    // Set after creation, because objects are made through a constructor that takes only a memory
    // label and a mode. It must be filled in before the queue runs, or the log entries cannot be
    // told apart.
    std::string label;
};

// Its bucket comes from its base: as a GlobalGameManager it falls into bucket 0 and wakes before
// assets and components.
class QueuedManager : public Logged<GlobalGameManager>
{
    ORVEX_DECLARE_CLASS(QueuedManager, GlobalGameManager, 246, false)
public:
    QueuedManager(MemLabelId label, ObjectCreationMode mode) : Logged(label, mode) {}
};

// Neither a component nor a manager, so it stands for the assets in bucket 2.
class QueuedAsset : public Logged<EditorExtension>
{
    ORVEX_DECLARE_CLASS(QueuedAsset, EditorExtension, 247, false)
public:
    QueuedAsset(MemLabelId label, ObjectCreationMode mode) : Logged(label, mode) {}
};

// A plain component with no bucket of its own; it lands in 7 with Component itself.
class QueuedComponent : public Logged<Component>
{
    ORVEX_DECLARE_CLASS(QueuedComponent, Component, 248, false)
public:
    QueuedComponent(MemLabelId label, ObjectCreationMode mode) : Logged(label, mode) {}
};

// Takes the script component's class id, so it is awoken in execution order.
class QueuedScript : public Logged<Component>
{
    ORVEX_DECLARE_CLASS(QueuedScript, Component, ClassID::MonoBehaviour, false)
public:
    QueuedScript(MemLabelId label, ObjectCreationMode mode) : Logged(label, mode) {}
    // Lower values wake earlier, and negative ones come before the default of 0.
    int32_t executionOrder = 0;
};

class AwakeQueue : public GameObjectTest
{
protected:
    void RegisterTestClasses() override
    {
        RegisterEngineClassOf<QueuedManager>();
        RegisterEngineClassOf<QueuedAsset>();
        RegisterEngineClassOf<QueuedComponent>();
        RegisterEngineClassOf<QueuedScript>();
        // The cast is unchecked and relies on QueuedScript being the class registered under the
        // script id in this fixture.
        SetScriptExecutionOrderFunction([](Object& script)
                                        { return static_cast<QueuedScript&>(script).executionOrder; });
    }

    void TearDown() override
    {
        // The callback is global and knows only this fixture's script class, so it must not
        // outlive the test.
        SetScriptExecutionOrderFunction(nullptr);
        GameObjectTest::TearDown();
    }

    template <class T>
    T* MakeLabelled(const char* label)
    {
        T* object = Make<T>();
        object->label = label;
        return object;
    }

    QueuedScript* MakeScript(const char* label, int32_t executionOrder)
    {
        QueuedScript* script = MakeLabelled<QueuedScript>(label);
        script->executionOrder = executionOrder;
        return script;
    }
};

TEST_F(AwakeQueue, BucketsFollowTheClassRules)
{
    struct Case
    {
        int32_t classID;
        int bucket;
    };
    // A class without a rule of its own takes that of its nearest base. Transform shares
    // Component's 7 while RectTransform has its own 4, and EditorExtension and Object both end in
    // 2.
    const Case cases[] = {
        {ClassID::Animator, 8},   {ClassID::MonoBehaviour, 9},    {ClassID::Rigidbody, 5},
        {ClassID::GameObject, 7}, {ClassID::RectTransform, 4},    {ClassID::Transform, 7},
        {ClassID::Component, 7},  {QueuedComponent::kClassID, 7}, {QueuedManager::kClassID, 0},
        {ClassID::TagManager, 0}, {QueuedAsset::kClassID, 2},     {ClassID::EditorExtension, 2},
        {ClassID::Object, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AwakeFromLoadQueue::BucketOfClass(c.classID), c.bucket) << "class " << c.classID;
}

TEST_F(AwakeQueue, ABatchWakesManagersAssetsComponentsThenScriptsInExecutionOrder)
{
    // Made and queued first but expected last: its bucket, 9, comes after the others, and within
    // it order 0 follows -100.
    QueuedScript* lateScript = MakeScript("script order 0", 0);
    QueuedComponent* queuedFirst = MakeLabelled<QueuedComponent>("component queued first");
    QueuedManager* manager = MakeLabelled<QueuedManager>("manager");
    QueuedScript* earlyScript = MakeScript("script order -100", -100);
    QueuedAsset* asset = MakeLabelled<QueuedAsset>("asset");
    QueuedComponent* queuedSecond = MakeLabelled<QueuedComponent>("component queued second");

    AwakeFromLoadQueue queue(kMemTempAlloc);
    // The element type is spelled out because the pointers have different types and none could be
    // deduced.
    for (Object* object :
         std::initializer_list<Object*>{lateScript, queuedFirst, manager, earlyScript, asset, queuedSecond})
        queue.Add(*object);

    // With false no consistency checks run, so only awakes appear in the log.
    queue.AwakeFromLoad(kActivateAwakeFromLoad, false);

    EXPECT_THAT(TakeEvents(), ElementsAre("manager awake 8", "asset awake 8",
                                          "component queued first awake 8", "component queued second awake 8",
                                          "script order -100 awake 8", "script order 0 awake 8"));
}

TEST_F(AwakeQueue, ScriptsOfEqualOrderWakeLargerInstanceIDFirst)
{
    QueuedScript* older = MakeScript("older", 5);
    QueuedScript* newer = MakeScript("newer", 5);
    // The test depends on the first object made having the larger id, so this is confirmed before
    // the order is judged.
    ASSERT_GT(older->GetInstanceID(), newer->GetInstanceID());
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // Queued against the expected order, so that plain queue order cannot pass for the rule on
    // equal execution orders.
    queue.Add(*newer);
    queue.Add(*older);

    queue.AwakeFromLoad(kActivateAwakeFromLoad, false);
    EXPECT_THAT(TakeEvents(), ElementsAre("older awake 8", "newer awake 8"));

    // The sorted pass ignores execution orders: ascending instance ids.
    queue.AwakeSortedByInstanceID();
    // The queue still holds its objects after the first pass, and this pass wakes them with mode
    // 3.
    EXPECT_THAT(TakeEvents(), ElementsAre("newer awake 3", "older awake 3"));
}

TEST_F(AwakeQueue, ConsistencyChecksRunBeforeEachBucketsAwakes)
{
    QueuedAsset* asset = MakeLabelled<QueuedAsset>("asset");
    QueuedComponent* a = MakeLabelled<QueuedComponent>("a");
    QueuedComponent* b = MakeLabelled<QueuedComponent>("b");
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*a);
    queue.Add(*asset);
    queue.Add(*b);

    // Checks and awakes alternate by bucket, not by object: the asset bucket is finished before
    // the components start, then a and b are both checked before either wakes.
    queue.AwakeFromLoad(kDidLoadFromDisk, true);

    EXPECT_THAT(TakeEvents(),
                ElementsAre("asset check", "asset awake 3", "a check", "b check", "a awake 3", "b awake 3"));
}

TEST_F(AwakeQueue, AnObjectDestroyedAfterQueuingIsPassedOver)
{
    QueuedComponent* kept = MakeLabelled<QueuedComponent>("kept");
    QueuedComponent* destroyed = MakeLabelled<QueuedComponent>("destroyed");
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*destroyed);
    queue.Add(*kept);
    // The queue still has an entry for this object, and both passes below must skip it without
    // calling into the deleted object.
    DeleteObjectUnderLock(destroyed);

    queue.AwakeFromLoad(kActivateAwakeFromLoad, true);
    queue.AwakeSortedByInstanceID();

    EXPECT_THAT(TakeEvents(), ElementsAre("kept check", "kept awake 8", "kept awake 3"));
}

TEST_F(AwakeQueue, RegisteringEntersLoadedObjectsIntoTheMap)
{
    const int32_t ids[] = {20002, 20004};
    AwakeFromLoadQueue queue(kMemTempAlloc);
    std::vector<Object*> loaded;
    for (int32_t id : ids)
    {
        Object* object =
            Object::Produce(QueuedComponent::kClassID, id, kMemBaseObject, kCreateObjectFromNonMainThread);
        // Created as if off the main thread, the object is not yet in the live object map; without
        // this check the later lookup would prove little.
        ASSERT_EQ(FindLiveObject(id), nullptr);
        queue.Add(*object);
        loaded.push_back(object);
    }

    // From this call on the objects can be found by their ids.
    queue.RegisterObjects();

    for (size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(FindLiveObject(ids[i]), loaded[i]);
        EXPECT_EQ(loaded[i]->GetCachedClassID(), QueuedComponent::kClassID);
        // The objects came straight from Produce and not from the fixture's Make, so the test
        // deletes them itself.
        DeleteObjectUnderLock(loaded[i]);
    }
}
} // namespace
