/*
 * Follows an unused-asset collection from the places that can queue it, a script call and the
 * scene loading hook, until the preload queue has run it. Creating the operation only queues it;
 * the tests then drain the queue with WaitForAllAsyncOperationsToComplete and look at the result.
 * The reference count shared by the native operation, its script wrapper and the queue is checked
 * as well, and a failed scene load must leave the queue empty.
 */
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Resources/AsyncOperationInternalCalls.h"
#include "Runtime/Resources/UnloadUnusedAssetsOperation.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Resources.h"
#include "scriptapi/SceneManager.h"
#include "tests/Runtime/Resources/ResourcesScriptFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

class ReleasedAsset : public NamedObject
{
    ORVEX_DECLARE_CLASS(ReleasedAsset, NamedObject, 235, false)
public:
    ReleasedAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

class UnloadOperation : public ResourcesScriptTest
{
protected:
    void RegisterResourcesTestClasses() override { RegisterEngineClassOf<ReleasedAsset>(); }

    void TearDown() override
    {
        // The preload manager is global, so it is stopped before the base fixture takes down the
        // objects that a queued operation could still work on.
        GetPreloadManager().Stop();
        ResourcesScriptTest::TearDown();
    }
};

TEST_F(UnloadOperation, TheScriptsOperationIsDoneOnceTheQueueHasCollected)
{
    ReleasedAsset& asset = Produce<ReleasedAsset>();
    Object::SetIsPersistent(&asset, true);
    // The id is saved now because the collection deletes the asset, after which the reference must
    // not be used; FindLiveObject can still be asked about the id.
    const int32_t id = asset.GetInstanceID();
    LogCapture console;
    Ref<OrvexEngine::AsyncOperation> operation = OrvexEngine::Resources::UnloadUnusedAssets();
    ASSERT_FALSE(operation.IsNull());
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->get_isDone());
    EXPECT_EQ(operation->get_progress(), 1.0f);
    EXPECT_EQ(FindLiveObject(id), nullptr);
    EXPECT_NE(console.TakeConsoleText().find("Unloading 1 unused Assets"), std::string::npos);
}

TEST_F(UnloadOperation, ANegativePriorityIsStoredAsZeroAndTheReferenceGoesOnce)
{
    UnloadUnusedAssetsOperation* native = UnloadUnusedAssetsOperation::Create(1);
    native->Retain(); // the test's own look
    Ref<brisol::Object> wrapped = NewScriptAsyncOperation(native, OrvexEngine::AsyncOperation::StaticClass());
    auto* script = static_cast<OrvexEngine::AsyncOperation*>(wrapped.Get());
    LogCapture log;
    script->set_priority(-4);
    EXPECT_EQ(script->get_priority(), 0);
    // The negative value is clamped and reported with one message; the valid 7 below passes
    // straight through to the native operation.
    ASSERT_EQ(log.Take().size(), 1u);
    script->set_priority(7);
    EXPECT_EQ(native->GetPriority(), 7);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    // Read after the queue has drained, so the queue's own reference cannot change the count
    // between here and the check. If held is 2, both Finalize calls together must leave 1, not 0.
    const int32_t held = native->GetReferenceCount();
    script->Finalize();
    script->Finalize();
    EXPECT_EQ(native->GetReferenceCount(), held - 1);
    // Pairs with the Retain at the top, which kept the native object readable after the wrapper
    // let go.
    native->Release();
}

TEST_F(UnloadOperation, SceneLoadingQueuesTheCollectionThroughTheInstalledQueuer)
{
    ASSERT_EQ(GetSceneLoadHooks().queueUnusedAssetCollection, &QueueUnusedAssetCollection);
    AsyncOperation* queued = GetSceneLoadHooks().queueUnusedAssetCollection(1);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(static_cast<UnloadUnusedAssetsOperation*>(queued)->GetMode(), 1);
    LogCapture console;
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(queued->IsDone());
    // The hook hands its caller a reference, which is why the operation can still be asked IsDone
    // after the queue has finished with it.
    queued->Release();
}
} // namespace

namespace
{
using ScriptSceneLoad = UnloadOperation;

TEST_F(ScriptSceneLoad, AnUnknownSceneIsReportedAndQueuesNothing)
{
    LogCapture log;
    OrvexEngine::SceneManagement::SceneManager::LoadScene(brisol::NewStringFromUTF8("Nowhere"),
                                                          OrvexEngine::SceneManagement::kLoadSceneModeSingle);
    const std::vector<LogCapture::Entry> reported = log.Take();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].message.find("couldn't be loaded"), std::string::npos) << reported[0].message;
    EXPECT_FALSE(GetPreloadManager().HasPendingWork());
}
} // namespace
