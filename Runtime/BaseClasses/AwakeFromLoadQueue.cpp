/*
 * Collects objects and awakes them bucket by bucket, lowest index first, where the bucket depends
 * on the object's class. Add stores the pointer together with the instance id. RegisterObjects
 * uses the stored pointers, while the checking and awaking methods fetch each object again by its
 * id and skip those that are gone, since an earlier callback may have destroyed them. Scripts are
 * additionally sorted by an execution order taken from a replaceable function.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>

namespace
{
constexpr int kScriptComponentBucket = 9;

ScriptExecutionOrderFunction s_ScriptExecutionOrder = nullptr;

struct ObjectMutexLock
{
    ObjectMutexLock() { LockObjectMutex(); }
    ~ObjectMutexLock() { UnlockObjectMutex(); }
    ObjectMutexLock(const ObjectMutexLock&) = delete;
    ObjectMutexLock& operator=(const ObjectMutexLock&) = delete;
};
} // namespace

AwakeFromLoadQueue::AwakeFromLoadQueue(MemLabelId label)
{
    for (dynamic_array<Item>& bucket : m_Buckets)
        bucket = dynamic_array<Item>(label);
}

// Lower buckets awake first: game managers 0, other objects that are not components 2,
// RectTransform 4, Rigidbody 5, game objects and remaining components 7, Animator 8, scripts 9.
// The switch must come before the derivation tests, or a Rigidbody would land in 7 as an ordinary
// component.
int AwakeFromLoadQueue::BucketOfClass(int32_t classID)
{
    switch (classID)
    {
    case ClassID::Animator:
        return 8;
    case ClassID::MonoBehaviour:
        return kScriptComponentBucket;
    case ClassID::Rigidbody:
        return 5;
    case ClassID::GameObject:
        return 7;
    case ClassID::RectTransform:
        return 4;
    default:
        break;
    }
    if (IsClassDerivedFrom(classID, ClassID::Component))
        return 7;
    if (IsClassDerivedFrom(classID, ClassID::GameManager))
        return 0;
    return 2;
}

void AwakeFromLoadQueue::Reserve(size_t count)
{
    // Each bucket gets the full count, because the split by class is not known yet and one bucket
    // may receive every object.
    for (dynamic_array<Item>& bucket : m_Buckets)
        bucket.reserve(count);
}

void AwakeFromLoadQueue::Add(Object& object)
{
    const int32_t classID = object.GetCachedClassID();
    m_Buckets[BucketOfClass(classID)].push_back(Item{&object, object.GetInstanceID(), classID});
}

void AwakeFromLoadQueue::Clear()
{
    for (dynamic_array<Item>& bucket : m_Buckets)
        bucket.Clear();
}

bool AwakeFromLoadQueue::IsEmpty() const
{
    for (const dynamic_array<Item>& bucket : m_Buckets)
    {
        if (!bucket.empty())
            return false;
    }
    return true;
}

void AwakeFromLoadQueue::RegisterObjects()
{
    // Held over all buckets, so the whole queue is registered under one lock.
    ObjectMutexLock lock;
    for (dynamic_array<Item>& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
            Object::SetClassAndRegister(item.object);
    }
}

// Ignores the bucket order: father cycles are cut first, then the transforms are checked, then the
// other objects, each group by ascending instance id.
void AwakeFromLoadQueue::CheckConsistencyBeforeAwake()
{
    struct Found
    {
        int32_t instanceID;
        Object* object;
        bool operator<(const Found& other) const { return instanceID < other.instanceID; }
    };
    dynamic_array<Found> transformsFound(kMemTempAlloc);
    dynamic_array<Found> othersFound(kMemTempAlloc);
    for (const dynamic_array<Item>& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
        {
            if (Object* object = PPtrDereference(item.instanceID))
                (object->IsDerivedFrom(ClassID::Transform) ? transformsFound : othersFound)
                    .push_back(Found{item.instanceID, object});
        }
    }
    std::sort(transformsFound.begin(), transformsFound.end());
    std::sort(othersFound.begin(), othersFound.end());

    dynamic_array<Transform*> transforms(kMemTempAlloc);
    transforms.reserve(transformsFound.size());
    for (const Found& found : transformsFound)
        transforms.push_back(static_cast<Transform*>(found.object));
    // The raw pointers are used before the first CheckConsistency call, while none of those calls
    // can have destroyed a transform.
    Transform::CutFatherCycles(transforms);
    // A repair may destroy what it replaces (a surplus transform): each
    // object is fetched again.
    for (const dynamic_array<Found>* group : {&transformsFound, &othersFound})
    {
        for (const Found& found : *group)
        {
            if (Object* object = PPtrDereference(found.instanceID))
                object->CheckConsistency();
        }
    }
}

// The sort is within each bucket, so the class order still comes first: id 90 in bucket 0 awakes
// before id 10 in bucket 7.
void AwakeFromLoadQueue::AwakeSortedByInstanceID()
{
    for (dynamic_array<Item>& bucket : m_Buckets)
    {
        std::stable_sort(bucket.begin(), bucket.end(),
                         [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
        // The index and the size are read anew on each pass, so the loop holds no iterator that a
        // growing bucket would invalidate.
        for (size_t i = 0; i < bucket.size(); ++i)
        {
            if (Object* object = PPtrDereference(bucket[i].instanceID))
                object->AwakeFromLoad(kDidLoadFromDisk);
        }
    }
}

void AwakeFromLoadQueue::SortScriptBucketByExecutionOrder()
{
    dynamic_array<Item>& bucket = m_Buckets[kScriptComponentBucket];
    struct Keyed
    {
        int32_t order;
        Item item;
    };
    dynamic_array<Keyed> keyed(kMemTempAlloc);
    keyed.reserve(bucket.size());
    // Each order is looked up once, before sorting, so the comparison calls no outside function
    // and its answers stay consistent during the sort.
    for (const Item& item : bucket)
        keyed.push_back(Keyed{ScriptExecutionOrderOf(item.instanceID), item});
    // Equal orders put the larger instance id first.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         // With orders 0, 0 and -100 for ids 8, 12 and 5, the scripts awake as 5,
                         // 12, 8.
                         if (a.order != b.order)
                             return a.order < b.order;
                         return a.item.instanceID > b.item.instanceID;
                     });
    for (size_t i = 0; i < keyed.size(); ++i)
        bucket[i] = keyed[i].item;
}

// Each bucket is checked completely before its first object awakes, but later buckets are still
// unchecked at that point. CheckConsistencyBeforeAwake instead covers the whole queue up front.
void AwakeFromLoadQueue::AwakeFromLoad(AwakeFromLoadMode mode, bool checkConsistency)
{
    for (int index = 0; index < kBucketCount; ++index)
    {
        // Sorted only when its turn comes, so the orders are read after the lower buckets have
        // awoken. The other buckets keep the order they already have.
        if (index == kScriptComponentBucket)
            SortScriptBucketByExecutionOrder();
        const dynamic_array<Item>& bucket = m_Buckets[index];
        if (checkConsistency)
        {
            for (size_t i = 0; i < bucket.size(); ++i)
            {
                if (Object* object = PPtrDereference(bucket[i].instanceID))
                    object->CheckConsistency();
            }
        }
        for (size_t i = 0; i < bucket.size(); ++i)
        {
            if (Object* object = PPtrDereference(bucket[i].instanceID))
                object->AwakeFromLoad(mode);
        }
    }
}

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    s_ScriptExecutionOrder = function;
}

// An object that is gone, one that is not a script, or a missing order function gives 0. Without a
// function all scripts tie, and the larger instance id awakes first.
int32_t ScriptExecutionOrderOf(int32_t instanceID)
{
    Object* object = PPtrDereference(instanceID);
    if (object == nullptr || s_ScriptExecutionOrder == nullptr ||
        !object->IsDerivedFrom(ClassID::MonoBehaviour))
        return 0;
    return s_ScriptExecutionOrder(*object);
}
