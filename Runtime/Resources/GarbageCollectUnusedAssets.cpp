#include "Runtime/Resources/GarbageCollectUnusedAssets.h"

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Threads/PlatformTime.h"
#include "platform/brisol/Liveness.h"

#include <vector>

namespace
{
// Managers whose slots always hold live settings.
constexpr int32_t kMarkedManagerSlots = 23;

// The collection in progress (main thread, one at a time): its state and, in
// mode 1, the runtime's liveness walk.
struct Collection
{
    GarbageCollectorState state;
    brisol::LivenessState* liveness = nullptr;
};
Collection* g_Collection = nullptr;

// The walk reports every engine script object it reaches: the native object
// it stands for is marked.
void MarkReportedScriptObjects(brisol::Object** objects, int count, void* userData)
{
    GarbageCollectorState& state = *static_cast<GarbageCollectorState*>(userData);
    for (int index = 0; index < count; ++index)
    {
        if (EngineScriptObject* engineObject = AsEngineScriptObject(objects[index]))
            MarkObjectByInstanceID(engineObject->m_InstanceID, state);
    }
}

// A behaviour of a file keeps its game object and, always, its script; in
// mode 1 what its script object holds (fields, coroutines, pending calls) is
// found by walking from it.
void MarkBehaviourThroughScripts(Object& object, GarbageCollectorState& state)
{
    MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(object);
    if (behaviour.IsPersistent())
        MarkObjectByInstanceID(behaviour.GetGameObjectInstanceID(), state);
    MarkObjectByInstanceID(behaviour.GetScript().GetInstanceID(), state);
    if (g_Collection != nullptr && g_Collection->liveness != nullptr)
        brisol::LivenessFromRoot(behaviour.GetInstance(), g_Collection->liveness);
}

enum class EntryKind
{
    kNone,
    kRoot,
    kCandidate,
};

EntryKind Classify(const Object& object)
{
    const bool persistent = object.IsPersistent();
    const bool neverUnload = (object.GetHideFlags() & kHideFlagDontUnloadUnusedAsset) != 0;
    if (object.IsDerivedFrom(ClassID::AssetBundle))
        return EntryKind::kNone;
    if (!persistent)
    {
        if (object.IsDerivedFrom(ClassID::GameObject) || object.IsDerivedFrom(ClassID::Transform))
            return EntryKind::kNone;
        if (object.IsDerivedFrom(ClassID::MonoBehaviour))
        {
            const bool attached = static_cast<const Component&>(object).GetGameObjectPtr() != nullptr;
            return attached || neverUnload ? EntryKind::kRoot : EntryKind::kCandidate;
        }
        if (object.IsDerivedFrom(ClassID::Component))
            return EntryKind::kRoot;
    }
    return neverUnload ? EntryKind::kRoot : EntryKind::kCandidate;
}

size_t LiveObjectCount()
{
    return GetInstanceIDMap()->size();
}

double MillisecondsSince(uint64_t start)
{
    return static_cast<double>(MachTimeToNanoseconds(GetPlatformTicks() - start)) / 1.0e6;
}

void FindLiveObjects(GarbageCollectorState& state, std::vector<brisol::Object*>& scriptObjects)
{
    for (const auto& [instanceID, object] : *GetInstanceIDMap())
    {
        const EntryKind kind = Classify(*object);
        if (kind == EntryKind::kNone)
            continue;
        const size_t index = state.AddEntry(*object);
        if (kind == EntryKind::kRoot)
            state.MarkEntry(index);
        if (brisol::Object* scriptObject = static_cast<brisol::Object*>(object->GetCachedScriptingObject()))
            scriptObjects.push_back(scriptObject);
    }
}

void MarkObjects(Collection& collection, int32_t mode, std::vector<brisol::Object*>& scriptObjects)
{
    GarbageCollectorState& state = collection.state;
    for (int32_t slot = 0; slot < kMarkedManagerSlots; ++slot)
    {
        if (Object* manager = GetManagerByIndex(slot))
            MarkObjectByInstanceID(manager->GetInstanceID(), state);
    }
    if (mode == kUnloadUnusedAssetsIncludeScripts)
    {
        // One object per report, so each mark lands before the stack is worked.
        collection.liveness = brisol::LivenessBegin(nullptr, 1, &MarkReportedScriptObjects, &state);
        brisol::LivenessFromOutsideHolders(collection.liveness, scriptObjects.data(), scriptObjects.size());
    }
    GetGlobalCallbacks().assetGarbageCollection.Invoke(state);
    if (collection.liveness != nullptr)
        brisol::LivenessFromStatics(collection.liveness);
    ProcessMarkStack(state);
    brisol::LivenessEnd(collection.liveness);
    collection.liveness = nullptr;
}

std::vector<int32_t> CollectUnmarked(const GarbageCollectorState& state)
{
    std::vector<int32_t> unmarked;
    const auto& entries = state.GetEntries();
    for (size_t index = 0; index < entries.size(); ++index)
    {
        if (!state.IsMarked(index))
            unmarked.push_back(entries[index].object->GetInstanceID());
    }
    return unmarked;
}

// A behaviour's script may destroy others in its teardown: everything is
// looked up again by id when it is deleted.
void TearDownUnmarkedBehaviours(const std::vector<int32_t>& unmarked)
{
    for (int32_t instanceID : unmarked)
    {
        Object* object = FindLiveObject(instanceID);
        if (object != nullptr && object->GetCachedClassID() == ClassID::MonoBehaviour)
            static_cast<MonoBehaviour*>(object)->WillDestroyComponent();
    }
}
} // namespace

void GarbageCollectUnusedAssets(int32_t mode)
{
    if (g_Collection != nullptr)
        return;
    const uint64_t start = GetPlatformTicks();
    const size_t liveBefore = LiveObjectCount();
    Collection collection;
    g_Collection = &collection;
    const ObjectMarkingFunction previousRow = GetObjectMarkingFunction(ClassID::MonoBehaviour);
    if (mode == kUnloadUnusedAssetsIncludeScripts)
        SetObjectMarkingFunction(ClassID::MonoBehaviour, &MarkBehaviourThroughScripts);

    std::vector<brisol::Object*> scriptObjects;
    FindLiveObjects(collection.state, scriptObjects);
    const double findMs = MillisecondsSince(start);
    uint64_t phase = GetPlatformTicks();
    collection.state.CreateObjectMapping();
    const double mappingMs = MillisecondsSince(phase);
    phase = GetPlatformTicks();
    MarkObjects(collection, mode, scriptObjects);
    const double markMs = MillisecondsSince(phase);

    SetObjectMarkingFunction(ClassID::MonoBehaviour, previousRow);
    if (LiveObjectCount() != liveBefore)
        ReportLogMessage(
            "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
            "crashes.",
            0, "", 0, kLogModeError);

    phase = GetPlatformTicks();
    const std::vector<int32_t> unmarked = CollectUnmarked(collection.state);
    TearDownUnmarkedBehaviours(unmarked);
    DeleteObjectsInBatches(unmarked.data(), unmarked.size());
    const double deleteMs = MillisecondsSince(phase);
    g_Collection = nullptr;

    const size_t liveNow = LiveObjectCount();
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 static_cast<int>(liveBefore) - static_cast<int>(liveNow), static_cast<int>(liveNow));
    PrintConsole(
        "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
        "%f ms)\n\n",
        MillisecondsSince(start), findMs, mappingMs, markMs, deleteMs);
}
