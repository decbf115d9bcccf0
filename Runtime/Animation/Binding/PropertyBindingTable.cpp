/*
 * Builds, from the type tree of a sample object, a hash-sorted list of the fields a curve can
 * write, and looks fields up in it. Both builders share one tree walk that hashes dotted paths,
 * filter the nodes by offset and type, and sort the collected entries last; the binary search
 * depends on that sort. The high bit of a byte offset decides whether a node belongs to the native
 * or the script table.
 */
#include "Runtime/Animation/Binding/PropertyBindingTable.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Modules/IAnimationBinding.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "platform/brisol/Class.h"

#include <algorithm>
#include <cstring>

namespace
{
// A "UInt8" node that stands for a bool.
constexpr uint32_t kMetaByteIsBool = 0x100;
// Fields that animation must never write.
constexpr uint32_t kMetaNotAnimatable = 0x800000;
// Offsets into the script object carry this bit in type trees.
constexpr uint32_t kScriptObjectOffsetBit = 0x80000000u;

// Callers drop a node when the result is 0, so kBoundCurveUnbound has to be 0. The flag is tested
// before the type, so a float marked not animatable is refused too.
int32_t BindableKind(const TypeTreeIterator& node)
{
    const uint32_t meta = node.GetNode().m_MetaFlag;
    if ((meta & kMetaNotAnimatable) != 0)
        return kBoundCurveUnbound;
    const char* type = node.GetType();
    if (std::strcmp(type, "float") == 0)
        return kBoundCurveFloat;
    if (std::strcmp(type, "bool") == 0)
        return kBoundCurveBool;
    if (std::strcmp(type, "UInt8") == 0 && (meta & kMetaByteIsBool) != 0)
        return kBoundCurveBool;
    return kBoundCurveUnbound;
}

// The engine class a top-level script field refers to, or 0 when it refers
// to nothing animation can assign.
int32_t ReferencedEngineClass(ScriptingClassPtr scriptClass, const char* fieldName)
{
    const brisol::Field* field = scriptClass != nullptr ? scriptClass->FindField(fieldName) : nullptr;
    const MonoManager* manager = GetMonoManager();
    if (field == nullptr || field->type == nullptr || manager == nullptr)
        return 0;
    // A field whose class maps to MonoBehaviour is treated like one with no engine class and
    // yields 0.
    const int32_t classID = manager->ClassIDForScriptingClass(field->type);
    if (classID == -1 || classID == ClassID::MonoBehaviour)
        return 0;
    return classID;
}

// Visits every node below the root with the CRC-32 state of its dotted path.
template <typename Visit>
void WalkWithPathHashes(const TypeTree& tree, Visit&& visit)
{
    // Holds, per level, the unfinished CRC of the latest node seen there, so a child resumes from
    // its parent instead of hashing the whole path again. This needs parents to come before their
    // children in the tree. For "m_Color.r", m_Color leaves its state in slot 1, and r at level 2
    // continues from it with "." and then "r".
    dynamic_array<uint32_t> states(kMemAnimation);
    for (uint32_t index = 1; index < tree.NodeCount(); ++index)
    {
        const TypeTreeIterator node(&tree, index);
        const uint32_t level = node.GetNode().m_Level;
        const char* name = node.GetName();
        uint32_t state = Crc32Begin();
        if (level > 1)
            state = Crc32Update(states[level - 1], ".", 1);
        state = Crc32Update(state, name, std::strlen(name));
        if (states.size() <= level)
            states.resize_with_value(level + 1);
        states[level] = state;
        visit(node, level, Crc32Finish(state));
    }
}

void SortByHash(dynamic_array<PropertyBindingEntry>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const PropertyBindingEntry& a, const PropertyBindingEntry& b) { return a.hash < b.hash; });
}
} // namespace

PropertyBindingTable::PropertyBindingTable(ScriptingClassPtr owner, int32_t classID)
    : m_Owner(owner), m_ClassID(classID), m_Entries(kMemAnimation)
{
}

// The search stops at the first hash that is not smaller, which may be a larger one or the end,
// hence the equality check. The result points into the table's own array and must not outlive the
// table.
const PropertyBindingEntry* PropertyBindingTable::Find(uint32_t hash) const
{
    const PropertyBindingEntry* end = m_Entries.end();
    const PropertyBindingEntry* found =
        std::lower_bound(m_Entries.begin(), end, hash,
                         [](const PropertyBindingEntry& entry, uint32_t key) { return entry.hash < key; });
    return found != end && found->hash == hash ? found : nullptr;
}

std::unique_ptr<PropertyBindingTable> PropertyBindingTable::BuildNative(Object& object)
{
    TypeTree tree(kMemAnimation);
    GenerateTypeTree(object, tree, kNoTransferInstructionFlags);
    auto table = std::make_unique<PropertyBindingTable>(nullptr, object.GetClassID());
    WalkWithPathHashes(tree,
                       [&](const TypeTreeIterator& node, uint32_t, uint32_t hash)
                       {
                           const int32_t offset = node.GetByteOffset();
                           const int32_t kind = BindableKind(node);
                           if (offset == -1 ||
                               (static_cast<uint32_t>(offset) & kScriptObjectOffsetBit) != 0 || kind == 0)
                               return;
                           table->m_Entries.push_back({hash, static_cast<uint32_t>(offset), kind, -1});
                       });
    SortByHash(table->m_Entries);
    return table;
}

std::unique_ptr<PropertyBindingTable> PropertyBindingTable::BuildScript(MonoBehaviour& behaviour)
{
    TypeTree tree(kMemAnimation);
    GenerateTypeTree(behaviour, tree, kNoTransferInstructionFlags);
    const ScriptingClassPtr scriptClass = behaviour.GetClass();
    auto table = std::make_unique<PropertyBindingTable>(scriptClass, ClassID::MonoBehaviour);
    WalkWithPathHashes(tree,
                       [&](const TypeTreeIterator& node, uint32_t level, uint32_t hash)
                       {
                           const int32_t offset = node.GetByteOffset();
                           // As an unsigned value -1 has the script object bit set as well, so it
                           // has to be ruled out separately.
                           const bool inScriptObject =
                               offset != -1 && (static_cast<uint32_t>(offset) & kScriptObjectOffsetBit) != 0;
                           if (offset != -1 && !inScriptObject)
                               return;
                           const int32_t kind = BindableKind(node);
                           if (kind != 0 && offset != -1)
                           {
                               // The marker bit is stripped to leave the plain offset: 0x80000018
                               // is stored as 0x18.
                               table->m_Entries.push_back(
                                   {hash, static_cast<uint32_t>(offset) & ~kScriptObjectOffsetBit, kind, -1});
                               return;
                           }
                           // Nodes that get here are candidates for object references. Deeper ones
                           // stop, because the lookup below searches the script class itself by
                           // bare field name.
                           if (level != 1)
                               return;
                           const int32_t referenced = ReferencedEngineClass(scriptClass, node.GetName());
                           // A nonzero class implies a non-null scriptClass, since
                           // ReferencedEngineClass returns 0 without one. The stored offset comes
                           // from the scripting field because the tree node's own offset may be
                           // -1.
                           const brisol::Field* field =
                               referenced != 0 ? scriptClass->FindField(node.GetName()) : nullptr;
                           if (field != nullptr)
                               table->m_Entries.push_back({hash, static_cast<uint32_t>(field->offset),
                                                           kBoundCurveScriptObjectReference, referenced});
                       });
    SortByHash(table->m_Entries);
    return table;
}
