#pragma once

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Objects that arrive together (a loaded file, a scene, the copies of a clone,
// an activated hierarchy) are awoken in an order that respects what depends on
// what: managers, then assets, then game objects and components (transforms
// among them, the rect transforms before), rigid bodies, animators, and
// script components last in their scripts' execution order.
class AwakeFromLoadQueue
{
public:
    static constexpr int kBucketCount = 10;

    struct Item
    {
        Object* object = nullptr;
        int32_t instanceID = 0;
        int32_t classID = 0;
    };

    explicit AwakeFromLoadQueue(MemLabelId label);
    AwakeFromLoadQueue(const AwakeFromLoadQueue&) = delete;
    AwakeFromLoadQueue& operator=(const AwakeFromLoadQueue&) = delete;

    static int BucketOfClass(int32_t classID);

    void Reserve(size_t count);
    void Add(Object& object);
    void Clear();
    bool IsEmpty() const;
    const dynamic_array<Item>& GetBucket(int bucket) const { return m_Buckets[bucket]; }

    // Under the object mutex, writes each object's class id and enters it
    // into the instance-id map, in bucket and queue order.
    void RegisterObjects();
    // Repairs what the queued objects' data may say wrong before any of them
    // awakes: every object's CheckConsistency, the transforms' first and
    // after the father cycles among them are cut, so the game objects'
    // repairs, and everything after, see whole hierarchies without cycles.
    // Each group in ascending instance id, so the repairs do not depend on
    // the order the objects were queued in.
    void CheckConsistencyBeforeAwake();
    // Each bucket by ascending instance id; AwakeFromLoad(kDidLoadFromDisk).
    void AwakeSortedByInstanceID();
    // Bucket by bucket (script components by execution order): the objects'
    // CheckConsistency first when asked, then their AwakeFromLoad. Objects
    // destroyed since they were queued are passed over.
    void AwakeFromLoad(AwakeFromLoadMode mode, bool checkConsistency);

private:
    void SortScriptBucketByExecutionOrder();

    dynamic_array<Item> m_Buckets[kBucketCount];
};

// The execution order of a script component's script. The scripting bridge
// installs the lookup; without it, and for every other object, the order is 0.
using ScriptExecutionOrderFunction = int32_t (*)(Object& scriptComponent);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
int32_t ScriptExecutionOrderOf(int32_t instanceID);
