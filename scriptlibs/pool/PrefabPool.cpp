/*
 * Keeps the instances of one prefab in two lists, out and waiting, and moves them between the two
 * instead of making and destroying objects each time. SpawnInstance takes from the waiting list
 * and falls back to SpawnNew; DespawnInstance puts an instance back and may start the culling
 * coroutine, which destroys waiting ones. Preloading runs the same path early: SpawnNew, then
 * DespawnInstance. The combined size of both lists drives the limit, preloading, culling and
 * instance numbers. Lists are updated before a message goes out, because its handlers can call
 * back into the pool. Making instances and running coroutines need `owner`.
 */
#include "scriptlibs/pool/PrefabPool.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "scriptlibs/pool/PoolLiterals.h"
#include "scriptlibs/pool/PoolLog.h"
#include "scriptlibs/pool/SpawnPool.h"

#include <cstdio>

namespace ScriptLibs
{
namespace
{
using brisol::Ref;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

// A Ref can be non-null while the engine object behind it is already destroyed. op_Implicit tells
// the two apart, so list entries are tested here and not by a plain test of the Ref.
bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The message names, made once: every spawn and despawn sends one.
brisol::ClassStatic<Ref<brisol::String>> s_SpawnMessage{[]
                                                        { return brisol::NewStringFromUTF8(kSpawnMessage); }};
brisol::ClassStatic<Ref<brisol::String>> s_DespawnMessage{
    [] { return brisol::NewStringFromUTF8(kDespawnMessage); }};

// The instance moved last is at the end of its list.
bool Holds(TransformList& list, const Ref<Transform>& instance)
{
    // The count test keeps an empty list from being asked for item -1. Contains covers an instance
    // that later additions have pushed away from the end.
    const int32_t count = list.get_Count();
    return count > 0 && (list.get_Item(count - 1).Get() == instance.Get() || list.Contains(instance));
}

// Handlers run inside this call and may spawn or despawn from the same pool, so a caller must have
// its lists in order first and must not assume afterwards that the instance is still where it put
// it. With DontRequireReceiver a prefab without handlers is no error.
void Broadcast(const Ref<Transform>& instance, const Ref<brisol::String>& message)
{
    instance->get_gameObject()->BroadcastMessage(message,
                                                 OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

BRISOL_REGISTER(PrefabPool, "Bilm", "PoolManagement")
void PrefabPool::Bind(brisol::ClassBuilder<PrefabPool>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("prefab", &PrefabPool::prefab);
    // Marked private for the class library although public in C++, where SpawnPool reads this and
    // several of the other marked fields directly.
    c.Field("prefabObject", &PrefabPool::prefabObject, brisol::kFieldPrivate);
    c.Field("preloadCount", &PrefabPool::preloadCount);
    c.Field("limitEnabled", &PrefabPool::limitEnabled);
    c.Field("limitCount", &PrefabPool::limitCount);
    c.Field("cullEnabled", &PrefabPool::cullEnabled);
    c.Field("cullThreshold", &PrefabPool::cullThreshold);
    c.Field("cullDelaySeconds", &PrefabPool::cullDelaySeconds);
    c.Field("cullBatchSize", &PrefabPool::cullBatchSize);
    c.Field("logEnabled", &PrefabPool::logEnabled);
    c.Field("logSuppressed", &PrefabPool::logSuppressed, brisol::kFieldPrivate);
    c.Field("owner", &PrefabPool::owner, brisol::kFieldPrivate);
    c.Field("cullingRunning", &PrefabPool::cullingRunning, brisol::kFieldPrivate);
    c.Field("spawnedInstances", &PrefabPool::spawnedInstances, brisol::kFieldPrivate);
    c.Field("despawnedInstances", &PrefabPool::despawnedInstances, brisol::kFieldPrivate);
    c.Field("preloadDone", &PrefabPool::preloadDone, brisol::kFieldPrivate);
}

// get_TotalCount dereferences both lists, so they have to exist before anything else is called on
// the pool.
void PrefabPool::ctor()
{
    spawnedInstances = brisol::New<TransformList>();
    despawnedInstances = brisol::New<TransformList>();
}

// The prefab is dereferenced at once and must not be null. SpawnPool later finds the pool by
// comparing `prefabObject`, so the two fields have to be set together.
void PrefabPool::ctor(Ref<Transform> prefabTransform)
{
    ctor();
    prefab = std::move(prefabTransform);
    prefabObject = prefab->get_gameObject();
}

// Needs a `prefab` that exists; SpawnPool::Awake skips pools without one. Both lists are replaced
// by empty ones, so this belongs before the first spawn or preload: instances already listed would
// be forgotten, not destroyed.
void PrefabPool::InitFromInspector()
{
    prefabObject = prefab->get_gameObject();
    spawnedInstances = brisol::New<TransformList>();
    despawnedInstances = brisol::New<TransformList>();
}

// Suppression wins over both switches; otherwise either the owner's switch or the pool's own is
// enough. Preloading uses this to keep its spawn and despawn pairs out of the log.
bool PrefabPool::get_LogMessages()
{
    if (logSuppressed)
        return false;
    return (owner && owner->logEnabled) || logEnabled;
}

std::string PrefabPool::PoolName()
{
    return owner ? PoolLog::Text(owner->poolName) : std::string();
}

std::string PrefabPool::PrefabName()
{
    return PoolLog::NameOf(prefab);
}

// Must run before the instance joins a list: with 3 instances known, the new one gets number 4.
// Numbers follow the current total, so they can repeat after culling: 5 instances, one destroyed,
// and the next is number 5 again. A name is therefore no unique key.
void PrefabPool::NameInstance(const Ref<Transform>& instance)
{
    char number[16];
    std::snprintf(number, sizeof(number), kInstanceNumberFormat, get_TotalCount() + 1);
    const std::string name = PoolLog::Text(instance->get_name()) + number;
    instance->set_name(brisol::NewStringFromUTF8(name.c_str()));
}

Ref<Transform> PrefabPool::SpawnNew(Vector3 position, Quaternion rotation)
{
    // Waiting instances count as well as those out. With `limitCount` 100, the call that finds 100
    // in total returns null, and callers have to handle that.
    if (limitEnabled && get_TotalCount() >= limitCount)
    {
        if (get_LogMessages())
            PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): limit of " +
                          std::to_string(limitCount) + " reached, nothing spawned.");
        return nullptr;
    }
    if (!owner)
    {
        PoolLog::Info("PrefabPool " + PrefabName() + " has no spawn pool; nothing spawned.");
        return nullptr;
    }
    // A missing group is only logged: the instance is still made, at the position and rotation
    // given, and stays without a parent.
    Ref<Transform> group = owner->group;
    if (!Exists(group))
        PoolLog::Info("PrefabPool " + PrefabName() + ": its spawn pool has no group.");
    else
    {
        // Zero and identity stand for "not given" here and are replaced by the group's values.
        // SpawnPool's short Spawn and both preloads pass them, so their new instances appear where
        // the group is.
        if (position == Vector3::zero)
            position = group->get_position();
        if (rotation == Quaternion::identity)
            rotation = group->get_rotation();
    }
    Ref<Transform> instance =
        OrvexEngine::CastTo<Transform>(OrvexEngine::Object::Instantiate(prefab, position, rotation));
    NameInstance(instance);
    instance->set_parent(Exists(group) ? group : nullptr);
    // A new instance counts as out from the start, which is why preloading has to pass it through
    // DespawnInstance to make it wait.
    spawnedInstances->Add(instance);
    if (get_LogMessages())
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): created " +
                      PoolLog::NameOf(instance) + ".");
    return instance;
}

Ref<Transform> PrefabPool::SpawnInstance(Vector3 position, Quaternion rotation, bool deferActivation)
{
    Ref<Transform> instance;
    // A waiting instance destroyed elsewhere is dropped, never handed out.
    while (!instance && despawnedInstances->get_Count() > 0)
    {
        // Taken off the list before it is tested, so a destroyed entry is gone either way and the
        // loop ends at the latest when the list is empty.
        Ref<Transform> oldest = despawnedInstances->get_Item(0);
        despawnedInstances->RemoveAt(0);
        if (Exists(oldest))
            instance = std::move(oldest);
    }
    if (!instance)
        instance = SpawnNew(position, rotation);
    else
    {
        // Listed as out before it is switched on and before the message is sent, so that a handler
        // can already despawn it.
        spawnedInstances->Add(instance);
        if (get_LogMessages())
            PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): reused " +
                          PoolLog::NameOf(instance) + ".");
        instance->set_position(position);
        instance->set_rotation(rotation);
        if (!deferActivation)
            instance->get_gameObject()->SetActiveRecursively(true);
    }
    // Deferring skips the message as well as switching on. By the time this returns, a handler may
    // have despawned the instance again; SpawnPool::Spawn asks HasOut for that reason.
    if (!deferActivation && instance)
        Broadcast(instance, *s_SpawnMessage);
    return instance;
}

bool PrefabPool::DespawnInstance(Ref<Transform> instance, bool deactivate)
{
    if (get_LogMessages())
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): despawned " +
                      PoolLog::NameOf(instance) + ".");
    // The move is complete before the message goes out. A handler that spawns therefore finds this
    // instance in the waiting list, and it is never in both lists, which would count it twice in
    // the total.
    spawnedInstances->Remove(instance);
    despawnedInstances->Add(instance);
    Broadcast(instance, *s_DespawnMessage);
    // A despawn handler that spawned again may have been handed this instance.
    if (deactivate && HasWaiting(instance))
        instance->get_gameObject()->SetActiveRecursively(false);
    if (!cullingRunning && cullEnabled && get_TotalCount() > cullThreshold)
        StartCulling();
    return true;
}

bool PrefabPool::HasOut(const Ref<Transform>& instance)
{
    return Holds(*spawnedInstances, instance);
}

bool PrefabPool::HasWaiting(const Ref<Transform>& instance)
{
    return Holds(*despawnedInstances, instance);
}

void PrefabPool::StartCulling()
{
    // Set before the coroutine starts, so that a despawn from then on cannot start a second one
    // beside it.
    cullingRunning = true;
    owner->StartCoroutine(CullDespawned());
}

void PrefabPool::StartCullingIfNeeded()
{
    if (!cullingRunning && get_TotalCount() > cullThreshold)
        StartCulling();
}

// Takes an object this pool did not make. No limit is checked and no message is sent, unlike in
// DespawnInstance; the total can thus rise above `limitCount`, after which SpawnNew returns null.
void PrefabPool::AddUnpooled(Ref<Transform> instance, bool despawn)
{
    NameInstance(instance);
    if (despawn)
    {
        instance->get_gameObject()->SetActiveRecursively(false);
        despawnedInstances->Add(instance);
    }
    else
        spawnedInstances->Add(instance);
}

// With a threshold of 50, batches of 5 and 58 instances, enough of them waiting, the first batch
// after the delay leaves 53 and the next stops at 50. One more delay follows before the loop sees
// that it is done. Instances that are out count towards the total but are never destroyed here.
Ref<brisol::IEnumerator> PrefabPool::CullDespawned()
{
    if (get_LogMessages())
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): culling starts in " +
                      std::to_string(cullDelaySeconds) + " s.");
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(static_cast<float>(cullDelaySeconds));
    while (get_TotalCount() > cullThreshold)
    {
        for (int32_t pass = 0; pass < cullBatchSize && get_TotalCount() > cullThreshold; ++pass)
        {
            if (despawnedInstances->get_Count() == 0)
            {
                if (get_LogMessages())
                    PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() +
                                  "): nothing waits to be culled; next check in " +
                                  std::to_string(cullDelaySeconds) + " s.");
                // Leaves only the batch, not the outer loop: the surplus is all out in the scene,
                // so the coroutine waits another delay and looks again.
                break;
            }
            Ref<Transform> oldest = despawnedInstances->get_Item(0);
            despawnedInstances->RemoveAt(0);
            // An entry destroyed elsewhere has nothing left to destroy, but removing it has still
            // lowered the total.
            if (Exists(oldest))
                OrvexEngine::Object::Destroy(oldest->get_gameObject());
            if (get_LogMessages())
                PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): culled one above " +
                              std::to_string(cullThreshold) + "; " + std::to_string(get_TotalCount()) +
                              " left.");
        }
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(static_cast<float>(cullDelaySeconds));
    }
    if (get_LogMessages())
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): culling ends.");
    // Nothing suspends between the last check of the total and this line, so no despawn falls in
    // between, and the next one above the threshold can start culling again.
    cullingRunning = false;
    co_yield nullptr;
}

Ref<TransformList> PrefabPool::PreloadInstances()
{
    Ref<TransformList> preloaded = brisol::New<TransformList>();
    if (preloadDone)
    {
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): already preloaded.");
        return preloaded;
    }
    if (!Exists(prefab))
    {
        PoolLog::Error("SpawnPool " + PoolName() + " (" + PrefabName() + "): no prefab to preload.");
        return preloaded;
    }
    logSuppressed = true;
    // Counts what is already there: with `preloadCount` 3 and 2 instances present, one is made.
    // Each instance gets a despawn message here before it is ever spawned.
    while (get_TotalCount() < preloadCount)
    {
        Ref<Transform> instance = SpawnNew(Vector3::zero, Quaternion::identity);
        if (!instance)
        {
            PoolLog::Error("SpawnPool " + PoolName() + " (" + PrefabName() +
                           "): preloading stopped, no instance could be made.");
            // Without this the loop would not end, since the total no longer grows: a limit of 2
            // and a preload count of 5 stop in the third round. Breaking, not returning, lets
            // logging be switched on again below.
            break;
        }
        DespawnInstance(instance, true);
        preloaded->Add(instance);
    }
    logSuppressed = false;
    WarnIfPreloadExceedsCulling();
    return preloaded;
}

Ref<brisol::IEnumerator> PrefabPool::PreloadOverFrames(Ref<TransformList> output)
{
    brisol::FrameRef<TransformList> preloaded = std::move(output);
    if (preloadDone)
    {
        PoolLog::Info("SpawnPool " + PoolName() + " (" + PrefabName() + "): already preloaded.");
        co_return;
    }
    if (!Exists(prefab))
    {
        PoolLog::Error("SpawnPool " + PoolName() + " (" + PrefabName() + "): no prefab to preload.");
        co_return;
    }
    // Stays set across all the frames of the preload, so other spawns and despawns of this pool in
    // that time are not logged either.
    logSuppressed = true;
    while (get_TotalCount() < preloadCount)
    {
        brisol::FrameRef<Transform> instance = SpawnNew(Vector3::zero, Quaternion::identity);
        if (!instance)
        {
            PoolLog::Info("Preloading stopped in frame " +
                          std::to_string(OrvexEngine::Time::get_frameCount()) + ".");
            PoolLog::Error("SpawnPool " + PoolName() + " (" + PrefabName() +
                           "): preloading stopped, no instance could be made.");
            break;
        }
        DespawnInstance(instance, true);
        // The instance is already waiting during this frame and may be spawned before it is added
        // to the output. The two yields spread the work to one instance every two frames.
        co_yield nullptr;
        preloaded->Add(instance);
        co_yield nullptr;
    }
    logSuppressed = false;
    WarnIfPreloadExceedsCulling();
}

void PrefabPool::WarnIfPreloadExceedsCulling()
{
    if (cullEnabled && get_TotalCount() > cullThreshold)
        PoolLog::Warning("SpawnPool " + PoolName() + " (" + PrefabName() +
                         "): the preload count is above the cull threshold; culling will undo it.");
}

// Touches waiting instances only; those out stay listed and in the scene. The list is cleared
// after the loop, as removing entries inside it would disturb the iteration.
void PrefabPool::DestroyDespawned()
{
    for (Ref<Transform> instance : *despawnedInstances)
    {
        if (Exists(instance))
            OrvexEngine::Object::Destroy(instance->get_gameObject());
    }
    despawnedInstances->Clear();
}

void PrefabPool::DestroyAll()
{
    // With `owner` gone, SpawnNew returns null, so the pool makes nothing more after this.
    // PoolName allows for the missing owner.
    prefab = nullptr;
    prefabObject = nullptr;
    owner = nullptr;
    for (Ref<TransformList> list : {despawnedInstances, spawnedInstances})
    {
        for (Ref<Transform> instance : *list)
        {
            if (Exists(instance))
                OrvexEngine::Object::Destroy(instance->get_gameObject());
        }
        list->Clear();
    }
}

} // namespace ScriptLibs
