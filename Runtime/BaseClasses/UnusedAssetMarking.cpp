/*
 * Runs the mark traversal over a table of object entries. A caller adds its entries with AddEntry,
 * marks the roots with MarkEntry, calls CreateObjectMapping and then ProcessMarkStack. Each popped
 * entry goes to MarkObjectReferences, which uses the class's own row or a generic remapping
 * transfer. Both ways end in MarkObjectByInstanceID, which looks the id up in the map and puts
 * newly marked entries back on the same stack. The explicit stack stands in for recursion, so a
 * long chain of references does not deepen the call stack.
 */
#include "Runtime/BaseClasses/UnusedAssetMarking.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <array>

namespace
{
// The collector's pass over a class without a row of its own.
constexpr TransferInstructionFlags kGarbageCollectorTransferFlags = 0x2002000;

// Marks the object of every reference a remapping pass hands it.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(GarbageCollectorState& state) : m_State(state) {}
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        MarkObjectByInstanceID(instanceID, m_State);
        // The id goes back unchanged, so the remapping pass gets no new id for the reference.
        return instanceID;
    }

private:
    GarbageCollectorState& m_State;
};

void MarkEveryReference(Object& object, GarbageCollectorState& state)
{
    GenericSlowGarbageCollector functor(state);
    PPtrRemapTransfer transfer(kGarbageCollectorTransferFlags, false);
    transfer.SetGenerateIDFunctor(&functor);
    object.Transfer(transfer);
}

// A run-time game object is never a candidate, and its components are roots;
// only a game object of a file keeps its components.
void MarkGameObjectReferences(Object& object, GarbageCollectorState& state)
{
    GameObject& gameObject = static_cast<GameObject&>(object);
    if (!gameObject.IsPersistent())
        return;
    // An empty component slot passes id 0, which MarkObjectByInstanceID ignores.
    for (const GameObject::ComponentPair& pair : gameObject.GetComponentContainer())
        MarkObjectByInstanceID(pair.component != nullptr ? pair.component->GetInstanceID() : 0, state);
}

// A component of a file keeps its game object; it names it by id, 0 when
// detached.
void MarkGameObjectOfComponent(Component& component, GarbageCollectorState& state)
{
    if (component.IsPersistent())
        MarkObjectByInstanceID(component.GetGameObjectInstanceID(), state);
}

void MarkTransformReferences(Object& object, GarbageCollectorState& state)
{
    Transform& transform = static_cast<Transform&>(object);
    MarkGameObjectOfComponent(transform, state);
    // Links are followed down and up, so one marked transform leads to its whole hierarchy, as far
    // as those objects have entries.
    for (size_t index = 0; index < transform.GetChildrenCount(); ++index)
        MarkObjectByInstanceID(transform.GetChild(index).GetInstanceID(), state);
    if (Transform* parent = transform.GetParent())
        MarkObjectByInstanceID(parent->GetInstanceID(), state);
}

std::array<ObjectMarkingFunction, kClassIDTableWidth> MakeDefaultRows()
{
    // The braces set each row to null, and a null row sends the class to the generic pass.
    std::array<ObjectMarkingFunction, kClassIDTableWidth> rows{};
    rows[ClassID::GameObject] = &MarkGameObjectReferences;
    rows[ClassID::Transform] = &MarkTransformReferences;
    return rows;
}

std::array<ObjectMarkingFunction, kClassIDTableWidth>& MarkingRows()
{
    // Built on the first call, so a row can be registered from any start-up code without depending
    // on initialization order.
    static std::array<ObjectMarkingFunction, kClassIDTableWidth> rows = MakeDefaultRows();
    return rows;
}

// Traversal stops at these classes: an object that only one of them refers to stays unmarked.
constexpr int32_t kLeafClasses[] = {
    ClassID::Texture,       ClassID::Texture2D,       ClassID::Mesh,           ClassID::TagManager,
    ClassID::RenderTexture, ClassID::Cubemap,         ClassID::MonoScript,     ClassID::Texture3D,
    ClassID::AssetBundle,   ClassID::ResourceManager, ClassID::NetworkManager, ClassID::PreloadData,
};
} // namespace

GarbageCollectorState::GarbageCollectorState()
    : m_Entries(kMemDynamicArray), m_MarkStack(kMemDynamicArray),
      m_IndexMap(32, InstanceIDHash(), std::equal_to<int32_t>(),
                 LabelledAllocator<std::pair<const int32_t, uint32_t>>(kMemDynamicArray))
{
    // dense_hash_map needs its empty key before the first insert and its deleted key before an
    // erase. Neither value can then be stored as an id.
    m_IndexMap.set_empty_key(kInstanceIDMapEmptyKey);
    m_IndexMap.set_deleted_key(kInstanceIDMapDeletedKey);
}

size_t GarbageCollectorState::AddEntry(Object& object)
{
    // Class id and flags share one word: a persistent object with class id 28 gets 28 | 1 << 30,
    // which is 0x4000001C.
    uint32_t word = static_cast<uint32_t>(object.GetCachedClassID()) & kClassIDMask;
    if (object.IsPersistent())
        word |= kPersistentBit;
    if ((object.GetHideFlags() & kHideFlagDontUnloadUnusedAsset) != 0)
        word |= kNeverUnloadBit;
    m_Entries.push_back(Entry{&object, word});
    return m_Entries.size() - 1;
}

void GarbageCollectorState::MarkEntry(size_t index)
{
    Entry& entry = m_Entries[index];
    // This early return ends cycles: when A refers to B and B back to A, the second visit to A
    // pushes nothing.
    if ((entry.word & kMarkedBit) != 0)
        return;
    entry.word |= kMarkedBit;
    if (!IsLeafClassForMarking(static_cast<int32_t>(entry.word & kClassIDMask)))
        m_MarkStack.push_back(static_cast<uint32_t>(index));
}

void GarbageCollectorState::CreateObjectMapping()
{
    m_IndexMap.clear();
    // Room for twice the entries is reserved first, so the inserts below need not grow the table
    // step by step.
    m_IndexMap.resize(m_Entries.size() * 2);
    for (size_t index = 0; index < m_Entries.size(); ++index)
    {
        // Roots marked by now stay out, so a reference to one ends at a failed lookup. An entry
        // added after this call cannot be found by id until the map is rebuilt.
        if (!IsMarked(index))
            m_IndexMap.insert(
                std::make_pair(m_Entries[index].object->GetInstanceID(), static_cast<uint32_t>(index)));
    }
}

int64_t GarbageCollectorState::FindEntry(int32_t instanceID) const
{
    // The map must not be searched for its two reserved keys, so they are answered here as unknown
    // ids.
    if (instanceID == kInstanceIDMapEmptyKey || instanceID == kInstanceIDMapDeletedKey)
        return -1;
    const auto found = m_IndexMap.find(instanceID);
    return found != m_IndexMap.end() ? static_cast<int64_t>(found->second) : -1;
}

bool GarbageCollectorState::PopMarkStack(size_t& index)
{
    if (m_MarkStack.empty())
        return false;
    // Last in, first out: the traversal goes deep along one chain before it returns to earlier
    // entries.
    index = m_MarkStack.back();
    m_MarkStack.pop_back();
    return true;
}

bool IsLeafClassForMarking(int32_t classID)
{
    return std::find(std::begin(kLeafClasses), std::end(kLeafClasses), classID) != std::end(kLeafClasses);
}

void MarkObjectByInstanceID(int32_t instanceID, GarbageCollectorState& state)
{
    if (instanceID == 0)
        return;
    const int64_t index = state.FindEntry(instanceID);
    if (index >= 0)
        state.MarkEntry(static_cast<size_t>(index));
}

void MarkObjectReferences(Object& object, GarbageCollectorState& state)
{
    const int32_t classID = object.GetCachedClassID();
    if (ObjectMarkingFunction row = GetObjectMarkingFunction(classID))
        row(object, state);
    else
        MarkEveryReference(object, state);
}

void ProcessMarkStack(GarbageCollectorState& state)
{
    size_t index;
    // The rows push onto this stack while the loop runs. It still ends, because MarkEntry pushes
    // an entry only when it first becomes marked.
    while (state.PopMarkStack(index))
        MarkObjectReferences(*state.GetEntries()[index].object, state);
}

void SetObjectMarkingFunction(int32_t classID, ObjectMarkingFunction function)
{
    // Ids outside the table are ignored here and read back as null below, so they take the generic
    // pass. Setting null returns a class to that pass, even one with a default row.
    if (classID >= 0 && classID < kClassIDTableWidth)
        MarkingRows()[static_cast<size_t>(classID)] = function;
}

ObjectMarkingFunction GetObjectMarkingFunction(int32_t classID)
{
    return classID >= 0 && classID < kClassIDTableWidth ? MarkingRows()[static_cast<size_t>(classID)]
                                                        : nullptr;
}
