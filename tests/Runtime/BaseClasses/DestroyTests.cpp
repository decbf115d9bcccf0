/*
 * Destroys game objects and components through DestroyObjectWithChecks and checks the messages
 * sent, the clean-up order, the instance IDs that still resolve and the thread that frees the
 * memory. A typical test builds a hierarchy with Make, destroys part of it, then compares
 * Received(), Cleanups() and FindLiveObject with what is expected. Clean-up and removal from the
 * ID map are done when the call returns, but destructors may run later on the batch-delete worker,
 * so tests that count destructors stop or flush that worker first. Static handlers on Listener let
 * some tests start a second destruction from inside a callback of the first.
 */
#include "HierarchyFixture.h"

#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Transform/RectTransform.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace hierarchy_test
{
namespace
{
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Ne;

class Destroying : public HierarchyTest
{
protected:
    // Lets the worker free everything handed to it, then starts it again.
    static void FlushWorker()
    {
        // Destructors are counted right after this helper, so the stop has to wait for queued
        // work; the restart gives later destructions a worker again.
        StopBatchDeleteThread();
        StartBatchDeleteThread();
    }

    static std::vector<std::string> Names(const GameObject& gameObject)
    {
        // Kept in component order, so comparing two lists reveals a reordering as well as a
        // missing component.
        std::vector<std::string> classes;
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
            classes.push_back(gameObject.GetComponentAtIndex(index).GetClassName());
        return classes;
    }
};

TEST_F(Destroying, HierarchyIsCleanedUpChildrenFirstAndFreedOnTheWorker)
{
    // Make puts a Transform and a Listener on each object ahead of the named components, so R ends
    // up as four objects: Transform, Listener, Light and the GameObject itself.
    GameObject& root = Make("R", {"Light"});
    GameObject& a = Make("A", {}, &root);
    Make("A1", {}, &a);
    Make("B", {}, &root);
    dynamic_array<int32_t> ids;
    // Collected while the objects still exist. Asking for Object gathers components as well as
    // game objects, so the loop below covers the whole hierarchy.
    FindInstanceIDsOfClassID(ClassID::Object, ids, false);
    Received().clear();

    DestroyObjectWithChecks(&root);

    // The two passes run in opposite directions: deactivation goes from the leaves up (A1, A, B,
    // R), the destroy warning from the root down (R, A, A1, B).
    EXPECT_THAT(Received(),
                ElementsAre("Deactivate A1 2", "Deactivate A 2", "Deactivate B 2", "Deactivate R 2",
                            "WillDestroy R", "WillDestroy A", "WillDestroy A1", "WillDestroy B"));
    // Within one object the components go in their own order and the GameObject last; a whole
    // subtree is finished before its parent starts.
    EXPECT_THAT(Cleanups(),
                ElementsAre("A1.Transform", "A1.Listener", "A1.GameObject", "A.Transform", "A.Listener",
                            "A.GameObject", "B.Transform", "B.Listener", "B.GameObject", "R.Transform",
                            "R.Listener", "R.Light", "R.GameObject"));
    // Out of the instance-id map at the commit, on this thread.
    for (int32_t instanceID : ids)
        EXPECT_EQ(FindLiveObject(instanceID), nullptr) << instanceID;
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene()->GetRootCount(), 0u);
    FlushWorker();
    // Taken after the flush, so this thread doesn't hold the lock while it waits for the worker.
    std::lock_guard<std::mutex> lock(Journal::Get().destructorMutex);
    // The stand-ins: four listeners and the light.
    EXPECT_EQ(Journal::Get().destructorThreads.size(), 5u);
    // Each also accepts an empty list, so the count above is needed to give this check a meaning.
    EXPECT_THAT(Journal::Get().destructorThreads, Each(Ne(GetMainThreadID())));
}

TEST_F(Destroying, SubtreeLeavesItsParentWithMessages)
{
    GameObject& parent = Make("P");
    GameObject& child = Make("C", {}, &parent);
    Make("G", {}, &child);
    Received().clear();
    DestroyObjectWithChecks(&child);
    // Deactivation and warnings come while C is still attached to P. Then C and G hear of the
    // parent change before and after it, and P is told last that its children changed. P gets no
    // deactivation because it stays.
    EXPECT_THAT(Received(), ElementsAre("Deactivate G 2", "Deactivate C 2", "WillDestroy C", "WillDestroy G",
                                        "BeforeParentChanged C", "BeforeParentChanged G", "ParentChanged C",
                                        "ParentChanged G", "ChildrenChanged P"));
    EXPECT_EQ(parent.GetTransform().GetChildrenCount(), 0u);
    EXPECT_TRUE(GetRuntimeSceneManager().GetActiveScene()->ContainsRoot(parent.GetTransform()));
}

TEST_F(Destroying, RefusalsReportAndChangeNothing)
{
    // GUILayer requires a Camera, which the second row below depends on.
    GameObject& stage = Make("Stage", {"Camera", "GUILayer"});
    AssetBundle* bundle = MakeObject<AssetBundle>();
    struct Case
    {
        // Names the row in failure output, since all rows share the same checks.
        const char* what;
        Object* object;
        // False in each row, so the dependency check is active throughout; skipping it has its own
        // test further down.
        bool skipDependencyCheck;
        bool forbidImmediate;
        std::string message;
    };
    const Case cases[] = {
        {"the transform", &stage.GetTransform(), false, false,
         "Can't destroy Transform component of 'Stage'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the transform component is not allowed."},
        {"a required component", stage.QueryComponentByExactClassID(ClassID::Camera), false, false,
         "Can't remove Camera because GUILayer depends on it"},
        {"a component inside a physics callback", stage.QueryComponentByExactClassID(ClassID::GUILayer),
         false, true,
         "Destroying components immediately is not permitted during physics trigger/contact, animation event "
         "callbacks or OnValidate. You must use Destroy instead."},
        {"a game object inside a physics callback", &stage, false, true,
         "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
         "event "
         "callbacks or OnValidate. You must use Destroy instead."},
        {"an asset bundle", bundle, false, false,
         "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an "
         "AssetBundle."},
    };
    for (const Case& c : cases)
    {
        // Taken anew for each row, so a row is compared with the state just before its own call.
        const std::vector<std::string> before = Names(stage);
        const int32_t instanceID = c.object->GetInstanceID();
        LogCapture log;
        // Set just around the call and cleared right after it, or the refusal would carry over to
        // later rows and give them the wrong message.
        SetImmediateDestroyForbidden(c.forbidImmediate ? 1 : 0);
        DestroyObjectWithChecks(c.object, c.skipDependencyCheck);
        SetImmediateDestroyForbidden(0);
        // Matches exactly one message, so a refusal that logs twice or adds a second complaint
        // fails too.
        EXPECT_THAT(log.TakeMessages(), ElementsAre(c.message)) << c.what;
        // For the asset bundle this is the check that counts, as the bundle isn't part of the
        // stage and the component list wouldn't show its loss.
        EXPECT_NE(FindLiveObject(instanceID), nullptr) << c.what;
        EXPECT_EQ(Names(stage), before) << c.what;
        EXPECT_FALSE(stage.IsDestroying()) << c.what;
    }
}

TEST_F(Destroying, RequiredComponentGoesWhenAnotherOfItsKindStays)
{
    GameObject& stage = Make("Stage", {"Camera", "GUILayer"});
    Component* first = stage.QueryComponentByExactClassID(ClassID::Camera);
    // The string is non-empty before the successful call below, so finding it empty afterwards
    // shows that success clears it.
    std::string error = "stale";
    EXPECT_FALSE(CanRemoveComponent(*first, &error));
    // A second camera only through the low-level attach: adding refuses it.
    Camera* second = MakeObject<Camera>();
    stage.AddComponentInternal(second);
    // GUILayer still finds the second camera once the first is gone, so its requirement no longer
    // holds the first one back.
    EXPECT_TRUE(CanRemoveComponent(*first, &error));
    EXPECT_EQ(error, "");
    DestroyObjectWithChecks(first);
    // Comparing with the second camera also shows that the requested one was removed, not just any
    // camera.
    EXPECT_EQ(stage.QueryComponentByExactClassID(ClassID::Camera), second);
}

TEST_F(Destroying, SkippingTheDependencyCheckStillNeverRemovesARectTransform)
{
    GameObject& panel = Make("Panel", {"Camera", "GUILayer"});
    LogCapture log;
    // With the check skipped the Camera goes although GUILayer is still there, and nothing is
    // logged.
    DestroyObjectWithChecks(panel.QueryComponentByExactClassID(ClassID::Camera), true);
    EXPECT_EQ(panel.QueryComponentByExactClassID(ClassID::Camera), nullptr);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    ASSERT_NE(AddComponent(panel, ClassID::RectTransform), nullptr);
    Component* rect = panel.QueryComponentByExactClassID(ClassID::RectTransform);
    ASSERT_NE(rect, nullptr);
    // The flag lifts the rule about dependent components, not the one that a game object keeps its
    // transform.
    DestroyObjectWithChecks(rect, true);
    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("Can't destroy RectTransform component of 'Panel'. If you want to destroy the game "
                    "object, please call 'Destroy' on the game object instead. Destroying the RectTransform "
                    "component is not allowed."));
    EXPECT_EQ(panel.QueryTransform(), rect);
}

TEST_F(Destroying, RemovedComponentIsDeactivatedWarnedDetachedAndDeleted)
{
    GameObject& lamp = Make("Lamp", {"Light"});
    Component* light = lamp.QueryComponentByExactClassID(ClassID::Light);
    const int32_t lightID = light->GetInstanceID();
    Received().clear();
    DestroyObjectWithChecks(light);
    EXPECT_EQ(FindLiveObject(lightID), nullptr);
    // Three components minus the Light leave the Transform and the Listener.
    EXPECT_EQ(lamp.GetComponentCount(), 2);
    EXPECT_THAT(Received(), ElementsAre("Removed Lamp Light"));

    // The listener itself hears its own removal steps but not the announcement,
    // which goes out after it was detached.
    Component* listener = lamp.QueryComponentByExactClassID(Listener::kClassID);
    Received().clear();
    DestroyObjectWithChecks(listener);
    // The number is 1 here, where one component is removed, and 2 in the tests that destroy the
    // whole game object.
    EXPECT_THAT(Received(), ElementsAre("Deactivate Lamp 1", "WillDestroy Lamp"));
    EXPECT_EQ(lamp.GetComponentCount(), 1);
}

TEST_F(Destroying, DetachedComponentIsSimplyDeleted)
{
    // Created without a game object, so there is no owner to detach from or to notify.
    Light* light = MakeObject<Light>();
    const int32_t instanceID = light->GetInstanceID();
    DestroyObjectWithChecks(light);
    EXPECT_EQ(FindLiveObject(instanceID), nullptr);
    // Null has to be accepted; the test passes as long as the call returns.
    DestroyObjectWithChecks(nullptr);
}

TEST_F(Destroying, DestroyingAgainFromInsideTheDestructionIsReportedOnce)
{
    GameObject& doomed = Make("Doomed", {"Light"});
    // Runs while Doomed is already being destroyed, and asks first for the owner again, then for a
    // sibling component that is going down with it.
    Listener::onWillDestroy = [](Listener& listener)
    {
        DestroyObjectWithChecks(&listener.GetGameObject());
        DestroyObjectWithChecks(listener.GetGameObject().QueryComponentByExactClassID(ClassID::Light));
    };
    LogCapture log;
    const int32_t instanceID = doomed.GetInstanceID();
    DestroyObjectWithChecks(&doomed);
    const std::string twice =
        "Destroying object multiple times. Don't use DestroyImmediate on the same object in "
        "OnDisable or OnDestroy.";
    // Doomed has one Listener, so the handler runs once, and its two calls give one message each.
    // The outer destruction still completes.
    EXPECT_THAT(log.TakeMessages(), ElementsAre(twice, twice));
    EXPECT_EQ(FindLiveObject(instanceID), nullptr);
}

TEST_F(Destroying, HierarchyLargerThanOneBatchLosesNoObject)
{
    GameObject& root = Make("Root");
    // 121 game objects with a Transform and a Listener each make 363 objects.
    for (int index = 0; index < 120; ++index)
        Make("Leaf", {}, &root);
    dynamic_array<int32_t> ids;
    FindInstanceIDsOfClassID(ClassID::Object, ids, false);
    // Stops the test if the batch limit ever grows past this hierarchy, because the step from one
    // batch to the next would then go untested.
    ASSERT_GT(ids.size(), static_cast<size_t>(BatchDelete::kMaxObjectsPerBatch));
    DestroyObjectWithChecks(&root);
    // Each object is cleaned up before its ID disappears, so a shorter list would mean that
    // objects were dropped between batches.
    EXPECT_EQ(Cleanups().size(), ids.size());
    for (int32_t instanceID : ids)
        EXPECT_EQ(FindLiveObject(instanceID), nullptr) << instanceID;
    EXPECT_EQ(Cleanups().back(), "Root.GameObject");
}

TEST_F(Destroying, ChildBeingActivatedSurvivesItsParentAsARoot)
{
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", {}, &parent);
    // While the child is deactivated, one of its callbacks destroys the parent.
    Listener::onDeactivate = [](Listener& listener)
    {
        // Cleared first, because destroying the parent deactivates it too. Its own Listener would
        // run this handler again, find no parent above it and fail the assertion.
        Listener::onDeactivate = nullptr;
        Transform* parentTransform = listener.GetGameObject().GetTransform().GetParent();
        ASSERT_NE(parentTransform, nullptr);
        DestroyObjectWithChecks(parentTransform->GetGameObjectPtr());
    };
    const int32_t parentID = parent.GetInstanceID();
    LogCapture log;
    // Starts the whole scenario: the child is in the middle of its deactivation when the handler
    // destroys its parent.
    child.SetActive(false);

    EXPECT_EQ(FindLiveObject(parentID), nullptr);
    ASSERT_NE(FindLiveObject(child.GetInstanceID()), nullptr);
    EXPECT_FALSE(child.IsDestroying());
    EXPECT_EQ(child.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(GetRuntimeSceneManager().GetActiveScene()->ContainsRoot(child.GetTransform()));
    // Contains leaves room for other messages; this one has to be among them.
    EXPECT_THAT(log.TakeMessages(),
                Contains("Cannot destroy GameObject while it is being activated or deactivated."));
    // No entry of Child may appear here, which shows that it was left out of the destruction
    // instead of being cleaned up and kept.
    EXPECT_THAT(Cleanups(), ElementsAre("Parent.Transform", "Parent.Listener", "Parent.GameObject"));
    // The survivor is a sound object: it can be destroyed normally later (and
    // freed on the worker, so its id is read first).
    const int32_t childID = child.GetInstanceID();
    DestroyObjectWithChecks(&child);
    EXPECT_EQ(FindLiveObject(childID), nullptr);
}

// A handler of the child's leaving destroys the parent, and the child with it:
// the destruction that started at the child must then stop, not free it again.
TEST_F(Destroying, AParentDestroyedWhileItsChildLeavesItTakesTheChildAlong)
{
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", {}, &parent);
    GameObject& grandchild = Make("Grandchild", {}, &child);
    static int32_t s_ParentID;
    // Assigned apart from the declaration, since a static initializer runs once per process and
    // would keep an old ID if the test were repeated.
    s_ParentID = parent.GetInstanceID();
    const int32_t ids[] = {parent.GetInstanceID(), child.GetInstanceID(), grandchild.GetInstanceID()};
    Listener::onBeforeParentChanged = [](Listener&)
    {
        // The grandchild is told of the parent change as well, so without this the handler could
        // run a second time.
        Listener::onBeforeParentChanged = nullptr;
        DestroyObjectWithChecks(FindLiveObject(s_ParentID));
    };

    DestroyObjectWithChecks(&child);
    // Lets the worker finish its frees before the checks, so an object handed over twice would
    // show up within this test.
    StopBatchDeleteThread();

    for (int32_t id : ids)
        EXPECT_EQ(FindLiveObject(id), nullptr);
    std::vector<std::string> cleanups = Cleanups();
    std::sort(cleanups.begin(), cleanups.end());
    // Sorting puts equal entries side by side, so reaching the end means that no object was
    // cleaned up twice. The order itself is not checked.
    EXPECT_EQ(std::adjacent_find(cleanups.begin(), cleanups.end()), cleanups.end()) << "each cleaned up once";
}

// The same, with the objects freed at the commit itself (no worker): nothing the
// handler destroyed may be freed while the outer destruction still walks it.
TEST_F(Destroying, ObjectsDestroyedByAHandlerAreFreedOnlyAfterTheOuterDestruction)
{
    // Without a worker the destructors run on this thread, which makes the moment of freeing
    // observable from the handler.
    StopBatchDeleteThread();
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", {}, &parent);
    GameObject& grandchild = Make("Grandchild", {}, &child);
    static int32_t s_ParentID;
    static size_t s_FreedInsideTheHandler;
    s_ParentID = parent.GetInstanceID();
    s_FreedInsideTheHandler = 0;
    const int32_t ids[] = {parent.GetInstanceID(), child.GetInstanceID(), grandchild.GetInstanceID()};
    Listener::onBeforeParentChanged = [](Listener&)
    {
        Listener::onBeforeParentChanged = nullptr;
        DestroyObjectWithChecks(FindLiveObject(s_ParentID));
        std::lock_guard<std::mutex> lock(Journal::Get().destructorMutex);
        // Counted right after the inner destruction returns, while the outer one is still on the
        // stack. The lock is released when the handler ends, before the outer call frees anything.
        s_FreedInsideTheHandler = Journal::Get().destructorThreads.size();
    };

    DestroyObjectWithChecks(&child);

    EXPECT_EQ(s_FreedInsideTheHandler, 0u);
    for (int32_t id : ids)
        EXPECT_EQ(FindLiveObject(id), nullptr);
    std::lock_guard<std::mutex> lock(Journal::Get().destructorMutex);
    EXPECT_EQ(Journal::Get().destructorThreads.size(), 3u)
        << "the three listeners, once the outer call returned";
}

TEST_F(Destroying, PersistentObjectsAreForgottenByTheirFileFirst)
{
    // Notes which objects are reported as no longer stored; the lookups answer as if nothing had
    // been saved.
    class RecordingManager : public PersistentManagerInterface
    {
    public:
        std::vector<std::pair<int32_t, int32_t>> unpersisted;
        void MakeObjectUnpersistent(int32_t instanceID, int32_t mode) override
        {
            unpersisted.emplace_back(instanceID, mode);
        }
        Object* ReadObject(int32_t) override { return nullptr; }
        Object* ObjectForReadThreadSafe(int32_t) override { return nullptr; }
        Object* FindReadObjectThreadSafe(int32_t) override { return nullptr; }
        bool IsObjectLoadable(int32_t) override { return false; }
        void InstanceIDToPersistentIdentifier(int32_t, int32_t& fileID, int64_t& pathID) override
        {
            fileID = 0;
            pathID = 0;
        }
        int32_t PersistentIdentifierToInstanceID(int32_t, int64_t) override { return 0; }
    } manager;
    GameObject& root = Make("Root");
    GameObject& stored = Make("Stored", {}, &root);
    // Stored alone is marked persistent, so Root and the components must not turn up in the
    // record.
    Object::SetIsPersistent(&stored, true);
    const int32_t storedID = stored.GetInstanceID();
    SetPersistentManagerInterface(&manager);
    DestroyObjectWithChecks(&root);
    // The manager is a local variable, so it is unregistered before it goes out of scope.
    SetPersistentManagerInterface(nullptr);
    EXPECT_THAT(manager.unpersisted, ElementsAre(std::make_pair(storedID, 1)));
}
} // namespace
} // namespace hierarchy_test
