#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"

namespace
{
// Offsets into the script instance are told apart by this bit.
constexpr uint32_t kScriptObjectOffsetBit = 0x80000000u;
} // namespace

TypeTreeGenTransfer::TypeTreeGenTransfer(TypeTree& tree, TransferInstructionFlags flags, const void* object,
                                         size_t objectSize)
    : TransferBase(flags), m_Tree(tree), m_Object(static_cast<const uint8_t*>(object)),
      m_ObjectSize(objectSize)
{
}

void TypeTreeGenTransfer::SetScriptObject(const void* object, size_t objectSize)
{
    m_ScriptObject = static_cast<const uint8_t*>(object);
    m_ScriptObjectSize = objectSize;
}

void TypeTreeGenTransfer::BeginTransfer(const char* name, const char* typeName, const void* data,
                                        TransferMetaFlags metaFlags)
{
    uint32_t node;
    if (!m_RootNamed)
    {
        m_RootNamed = true;
        node = 0;
        m_Tree.GetNode(node).m_MetaFlag = metaFlags;
    }
    else
    {
        const TransferMetaFlags inherited = m_Tree.GetNode(m_Active).m_MetaFlag;
        node = m_Tree.AddChildNode(TypeTreeIterator(&m_Tree, m_Active)).GetIndex();
        m_Tree.GetNode(node).m_MetaFlag = (metaFlags | inherited) & ~kMetaAnyChildAligns;
    }
    m_Tree.SetNodeString(node, TypeTreeString::kType, typeName);
    m_Tree.SetNodeString(node, TypeTreeString::kName, name);

    TypeTreeNode& record = m_Tree.GetNode(node);
    record.m_ByteSize = 0;
    const bool unnumbered =
        (record.m_MetaFlag & kMetaDebugProperty) != 0 && (m_Flags & kTransferUnnumberedDebugNodes) != 0;
    record.m_Index = unnumbered ? -1 : m_NextIndex++;
    RecordByteOffset(node, data);
    m_Active = node;
}

void TypeTreeGenTransfer::EndTransfer()
{
    const TypeTreeIterator father = TypeTreeIterator(&m_Tree, m_Active).Father();
    if (father.IsNull())
        return;
    const TypeTreeNode& child = m_Tree.GetNode(m_Active);
    TypeTreeNode& parent = m_Tree.GetNode(father.GetIndex());
    parent.m_ByteSize =
        parent.m_ByteSize == -1 || child.m_ByteSize == -1 ? -1 : parent.m_ByteSize + child.m_ByteSize;
    parent.m_MetaFlag |= child.m_MetaFlag & kMetaAnyChildAligns;
    m_Active = father.GetIndex();
}

void TypeTreeGenTransfer::BeginArrayTransfer(const char* name, const char* typeName, const void* sizeData,
                                             TransferMetaFlags metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    GetActiveNode().m_IsArray = 1;
    BeginTransfer("size", "int", sizeData, kNoTransferMetaFlags);
    GetActiveNode().m_ByteSize = 4;
    EndTransfer();
}

void TypeTreeGenTransfer::EndArrayTransfer()
{
    GetActiveNode().m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeGenTransfer::SetVersion(int version)
{
    GetActiveNode().m_Version = static_cast<int16_t>(version);
}

void TypeTreeGenTransfer::Align()
{
    // Every node after the active one is one of its descendants, so the last
    // node one level below it is its last child.
    const uint8_t childLevel = static_cast<uint8_t>(GetActiveNode().m_Level + 1);
    for (uint32_t i = m_Tree.NodeCount(); --i > m_Active;)
    {
        if (m_Tree.GetNode(i).m_Level == childLevel)
        {
            m_Tree.GetNode(i).m_MetaFlag |= kMetaAlignBytes;
            GetActiveNode().m_MetaFlag |= kMetaAnyChildAligns;
            return;
        }
    }
}

void TypeTreeGenTransfer::TransferPPtr(int32_t& instanceID)
{
    BeginTransfer("m_FileID", "int", &instanceID, kMetaInternalNode);
    GetActiveNode().m_ByteSize = 4;
    EndTransfer();
    BeginTransfer("m_PathID", "SInt64", nullptr, kMetaInternalNode);
    GetActiveNode().m_ByteSize = 8;
    EndTransfer();
}

void TypeTreeGenTransfer::TransferTypelessData(const char* name, uint32_t& byteCount,
                                               TransferMetaFlags metaFlags)
{
    BeginArrayTransfer(name, "TypelessData", &byteCount, metaFlags);
    BeginTransfer("data", "UInt8", nullptr, kNoTransferMetaFlags);
    GetActiveNode().m_ByteSize = 1;
    EndTransfer();
    EndArrayTransfer();
    Align();
}

void TypeTreeGenTransfer::RecordByteOffset(uint32_t node, const void* data)
{
    if (data == nullptr || m_Object == nullptr)
        return;
    const uintptr_t address = reinterpret_cast<uintptr_t>(data);
    const uintptr_t object = reinterpret_cast<uintptr_t>(m_Object);
    const uintptr_t script = reinterpret_cast<uintptr_t>(m_ScriptObject);
    if (address >= object && address - object < m_ObjectSize)
        m_Tree.SetByteOffset(node, static_cast<int32_t>(address - object));
    else if (m_ScriptObject != nullptr && address >= script && address - script < m_ScriptObjectSize)
        m_Tree.SetByteOffset(
            node, static_cast<int32_t>(static_cast<uint32_t>(address - script) | kScriptObjectOffsetBit));
}

void GenerateTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags)
{
    tree.Reset();
    const ClassRTTI* rtti = ClassIDToRTTI(object.GetClassID());
    const size_t size = rtti != nullptr ? static_cast<size_t>(rtti->size) : 0;
    TypeTreeGenTransfer generator(tree, flags, &object, size);
    generator.BeginTransfer("Base", rtti != nullptr ? rtti->className : object.GetClassName(), &object,
                            kNoTransferMetaFlags);
    object.Transfer(generator);
    generator.EndTransfer();
}
