#pragma once

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>

class Object;

// The hide flag that keeps an object loaded whatever refers to it.
constexpr uint32_t kHideFlagDontUnloadUnusedAsset = 32;

// The mark phase of the collector that unloads unused assets: every object it
// looks at has an entry; roots are marked at once, candidates only when
// something marked reaches them. Marked entries of classes that refer to
// other objects wait on the mark stack until their own references are marked.
class GarbageCollectorState
{
public:
    // The entry's word: class id in the low bits, then the flags.
    static constexpr uint32_t kClassIDMask = (1u << 29) - 1;
    static constexpr uint32_t kMarkedBit = 1u << 29;
    static constexpr uint32_t kPersistentBit = 1u << 30;
    static constexpr uint32_t kNeverUnloadBit = 1u << 31;

    struct Entry
    {
        Object* object = nullptr;
        uint32_t word = 0;
    };

    GarbageCollectorState();

    // Appends an unmarked entry for the object; returns its index.
    size_t AddEntry(Object& object);
    // Marks the entry and, unless its class is a leaf, queues it.
    void MarkEntry(size_t index);
    // Enters every unmarked entry into the index map: only those can be
    // marked by instance id.
    void CreateObjectMapping();
    // The entry index of a markable id, or -1.
    int64_t FindEntry(int32_t instanceID) const;

    bool IsMarked(size_t index) const { return (m_Entries[index].word & kMarkedBit) != 0; }
    const dynamic_array<Entry>& GetEntries() const { return m_Entries; }
    bool PopMarkStack(size_t& index);

private:
    using IndexMap = google::dense_hash_map<int32_t, uint32_t, InstanceIDHash, std::equal_to<int32_t>,
                                            LabelledAllocator<std::pair<const int32_t, uint32_t>>>;

    dynamic_array<Entry> m_Entries;
    dynamic_array<uint32_t> m_MarkStack;
    IndexMap m_IndexMap;
};

// Classes whose references are not followed once they are marked (textures,
// meshes, a few managers, the preload data).
bool IsLeafClassForMarking(int32_t classID);

// Ids 0 and ids without a markable entry are ignored; a marked entry is left
// alone; otherwise it is marked and, unless a leaf, queued.
void MarkObjectByInstanceID(int32_t instanceID, GarbageCollectorState& state);

// Marks what one object refers to, by the row of its exact class: game
// objects, transforms and the classes registered below have their own; every
// other class marks every reference its reference-remapping transfer visits.
void MarkObjectReferences(Object& object, GarbageCollectorState& state);
// Pops and traverses queued entries until the stack is empty.
void ProcessMarkStack(GarbageCollectorState& state);

// Gives a class its own row (a material reports its shader and textures, say).
using ObjectMarkingFunction = void (*)(Object& object, GarbageCollectorState& state);
void SetObjectMarkingFunction(int32_t classID, ObjectMarkingFunction function);
// The class's own row; null when it has none.
ObjectMarkingFunction GetObjectMarkingFunction(int32_t classID);
