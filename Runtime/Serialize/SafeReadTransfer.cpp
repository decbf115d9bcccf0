#include "Runtime/Serialize/SafeReadTransfer.h"

#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr size_t kInitialRecordCapacity = 64;
constexpr int32_t kNoCachedElement = 0x7FFFFFFF;

bool IsVariableOrAligned(const TypeTreeNode& node)
{
    return node.m_ByteSize < 0 || (node.m_MetaFlag & (kMetaAlignBytes | kMetaAnyChildAligns)) != 0;
}

size_t AlignPosition(size_t position)
{
    return (position + 3) & ~size_t{3};
}

// The fewest bytes a stored field can take: arrays at least their count.
size_t MinimumStoredSize(TypeTreeIterator node)
{
    const TypeTreeNode& record = node.GetNode();
    if (record.m_ByteSize >= 0)
        return static_cast<size_t>(record.m_ByteSize);
    if (record.m_IsArray)
        return 4;
    size_t size = 0;
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.Next())
        size += MinimumStoredSize(child);
    return size;
}

// Nodes of the subtree rooted at `node`, the node itself included.
size_t SubtreeNodeCount(TypeTreeIterator node)
{
    const TypeTree& tree = *node.GetTree();
    const uint8_t level = node.GetNode().m_Level;
    uint32_t end = node.GetIndex() + 1;
    while (end < tree.NodeCount() && tree.GetNode(end).m_Level > level)
        ++end;
    return end - node.GetIndex();
}

// Skipping or locating stored elements one by one may look at this many nodes
// per byte the object still holds. Real element types hold a field of at least
// one byte for every node or two; a tree of mostly empty nodes repeated a million
// times is refused instead of walked.
constexpr size_t kMaxSkipNodesPerByte = 16;

size_t SaturatingProduct(size_t a, size_t b)
{
    return b != 0 && a > SIZE_MAX / b ? SIZE_MAX : a * b;
}
} // namespace

SafeReadTransfer::SafeReadTransfer() : m_Positions(kMemTempAlloc), m_Arrays(kMemTempAlloc)
{
    m_Positions.reserve(kInitialRecordCapacity);
    m_Arrays.reserve(kInitialRecordCapacity);
}

CachedReader& SafeReadTransfer::SetupForReading(TypeTreeIterator storedRoot, size_t basePosition,
                                                size_t byteSize, TransferInstructionFlags flags,
                                                MemLabelId label)
{
    m_StoredRoot = storedRoot;
    m_BasePosition = basePosition;
    m_ByteSize = byteSize;
    m_Flags = flags;
    m_MemLabel = label;
    m_Positions.clear();
    m_Arrays.clear();
    m_DidReadLastField = false;
    return m_Cache;
}

void SafeReadTransfer::PushRecord(TypeTreeIterator node, const char* typeName, size_t position)
{
    m_Positions.push_back(PositionRecord{node, typeName, position, 1, position, node.FirstChild(), -1});
}

int SafeReadTransfer::BeginRootTransfer(const char* name, const char* typeName)
{
    if (m_StoredRoot.IsNull())
        return kNotFound;
    if (!TypeTreeNamesEqual(m_StoredRoot.GetName(), name))
        ReportLogMessage("name != m_OldBaseType.Name ()", 0, "", 0, kLogModeError);
    PushRecord(m_StoredRoot, typeName, m_BasePosition);
    return kFound;
}

SafeReadTransfer::OldNames SafeReadTransfer::FindOldNames(const char* wantedType, const char* name) const
{
    return {FieldRenameTable::Find(m_RenameTable, wantedType, name),
            FieldRenameTable::Find(&GetFieldRenameTable(), wantedType, name)};
}

bool SafeReadTransfer::IsOldName(const OldNames& oldNames, const char* storedName)
{
    for (const FieldRenameTable::NameSet* names : oldNames)
    {
        if (names != nullptr && names->count(storedName) != 0)
            return true;
    }
    return false;
}

int SafeReadTransfer::BeginTransfer(const char* name, const char* typeName, SafeReadConverter* converter,
                                    bool acceptAnyType)
{
    if (converter != nullptr)
        *converter = nullptr;
    m_DidReadLastField = false;
    if (m_Positions.empty())
        return BeginRootTransfer(name, typeName);

    // Fields are usually asked for in stored order: go on from where the last
    // search ended, then start over (with renames) from the first child.
    const size_t parentIndex = m_Positions.size() - 1;
    TypeTreeIterator match;
    size_t position = m_Positions[parentIndex].cachedChildPosition;
    for (TypeTreeIterator child = m_Positions[parentIndex].cachedChild; !child.IsNull(); child = child.Next())
    {
        if (TypeTreeNamesEqual(child.GetName(), name))
        {
            match = child;
            break;
        }
        position = SkipSibling(child, position);
    }
    if (match.IsNull())
    {
        const PositionRecord& parent = m_Positions[parentIndex];
        position = parent.bytePosition;
        // Looked up once, not once per stored field.
        const OldNames oldNames = FindOldNames(parent.wantedType, name);
        for (TypeTreeIterator child = parent.storedNode.FirstChild(); !child.IsNull(); child = child.Next())
        {
            const char* storedName = child.GetName();
            if (TypeTreeNamesEqual(storedName, name) || IsOldName(oldNames, storedName))
            {
                match = child;
                break;
            }
            position = SkipSibling(child, position);
        }
        if (match.IsNull())
            return kNotFound;
    }

    PositionRecord& parent = m_Positions[parentIndex];
    parent.cachedChild = match;
    parent.cachedChildPosition = position;
    if (parent.arrayRecord >= 0 && match != parent.storedNode.FirstChild())
        position = ElementPosition(match, position);
    PushRecord(match, typeName, position);

    if (!acceptAnyType && !TypeTreeNamesEqual(match.GetType(), typeName))
    {
        if (converter != nullptr)
            *converter = FindSafeReadConverter(match.GetType(), typeName);
        return kOtherType;
    }
    return IsVariableOrAligned(match.GetNode()) ? kFound : kFoundFixedSize;
}

void SafeReadTransfer::EndTransfer()
{
    if (!m_Positions.empty())
        m_Positions.pop_back();
    m_DidReadLastField = true;
}

size_t SafeReadTransfer::ElementPosition(TypeTreeIterator element, size_t firstElementPosition)
{
    ArrayRecord& array = m_Arrays[static_cast<size_t>(m_Positions.back().arrayRecord)];
    const int64_t k = array.elementCounter++;
    const TypeTreeNode& node = element.GetNode();
    if (!IsVariableOrAligned(node))
        return firstElementPosition + static_cast<size_t>(k) * static_cast<size_t>(node.m_ByteSize);

    int64_t index = 0;
    size_t position = firstElementPosition;
    if (array.cachedElementPosition >= 0 && k >= array.cachedElementIndex)
    {
        index = array.cachedElementIndex;
        position = static_cast<size_t>(array.cachedElementPosition);
    }
    for (; index < k && position <= ObjectEnd(); ++index)
    {
        const size_t next = SkipStoredField(element, position);
        // An element that takes no bytes: every later one starts here too.
        if (next == position)
            break;
        position = next;
    }
    array.cachedElementIndex = static_cast<int32_t>(k);
    array.cachedElementPosition = static_cast<int64_t>(position);
    return position;
}

uint32_t SafeReadTransfer::ReadStoredCount(size_t position)
{
    uint32_t count;
    m_Cache.ReadAt(count, position);
    if (IsOtherByteOrder())
        SwapEndianBytes(count);
    return count;
}

size_t SafeReadTransfer::SkipStoredField(TypeTreeIterator node, size_t position)
{
    const TypeTreeNode& record = node.GetNode();
    if (record.m_ByteSize < 0 || (record.m_MetaFlag & kMetaAnyChildAligns) != 0)
    {
        if (record.m_IsArray)
        {
            position = SkipStoredArray(node, position);
        }
        else
        {
            for (TypeTreeIterator child = node.FirstChild(); !child.IsNull() && position <= ObjectEnd();
                 child = child.Next())
                position = SkipStoredField(child, position);
        }
    }
    else
    {
        position += static_cast<size_t>(record.m_ByteSize);
    }
    if (record.m_MetaFlag & kMetaAlignBytes)
        position = AlignPosition(position);
    return position;
}

size_t SafeReadTransfer::SkipSibling(TypeTreeIterator node, size_t position)
{
    // Past the object's end no later field can be located: every one of them
    // lies there too, and skipping them would only read what is not there.
    if (position > ObjectEnd())
        return position;
    return std::min(SkipStoredField(node, position), ObjectEnd() + 1);
}

size_t SafeReadTransfer::SkipStoredArray(TypeTreeIterator node, size_t position)
{
    const TypeTreeIterator sizeNode = node.FirstChild();
    const TypeTreeIterator element = sizeNode.IsNull() ? TypeTreeIterator() : sizeNode.Next();
    // The stored count is data, not trusted: a fixed-size run jumps at once and
    // lands past the object when the count is too large; element-by-element
    // skipping stops at the object's end.
    const uint32_t count = ReadStoredCount(position);
    position += 4;
    if (element.IsNull() || count == 0)
        return position;
    const TypeTreeNode& record = element.GetNode();
    if (!IsVariableOrAligned(record))
        return position + static_cast<size_t>(count) * static_cast<size_t>(record.m_ByteSize);
    // Elements that cannot fit end past the object at once.
    if (!FitsInObject(count, element, position))
        return ObjectEnd() + 1;
    for (uint32_t i = 0; i < count && position <= ObjectEnd(); ++i)
    {
        const size_t next = SkipStoredField(element, position);
        if (next == position)
            break;
        position = next;
    }
    return position;
}

bool SafeReadTransfer::FitsInObject(uint32_t count, TypeTreeIterator element,
                                    size_t firstElementPosition) const
{
    if (count == 0)
        return true;
    // Elements without a stored form cannot be located: the count is corrupt.
    if (element.IsNull())
        return false;
    if (firstElementPosition > ObjectEnd())
        return false;
    // Divided, not multiplied: sizes from a corrupt tree can make count *
    // minimum wrap around to a small number.
    const size_t bytesLeft = ObjectEnd() - firstElementPosition;
    const size_t minimum = std::max<size_t>(MinimumStoredSize(element), 1);
    if (count > bytesLeft / minimum)
        return false;
    // Locating or skipping each element walks its stored nodes: the work, too,
    // must be bounded by the bytes present.
    return SaturatingProduct(count, SubtreeNodeCount(element)) <=
           SaturatingProduct(bytesLeft + 1, kMaxSkipNodesPerByte);
}

int SafeReadTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& size)
{
    if (BeginTransfer(name, typeName, nullptr, true) == kNotFound)
        return kNotFound;
    const TypeTreeIterator arrayNode = GetCurrentStoredNode();
    const size_t arrayPosition = GetCurrentBytePosition();
    if (!arrayNode.GetNode().m_IsArray)
    {
        // Something else is stored under the name now; it cannot be read as an array.
        m_Positions.pop_back();
        return kNotFound;
    }

    int32_t count = size;
    SafeReadConverter converter = nullptr;
    const int sizeFound = BeginTransfer("size", "int", &converter, false);
    if (sizeFound > 0)
        ReadStoredValue(count);
    else if (sizeFound == kOtherType && converter != nullptr)
        converter(&count, *this);
    if (sizeFound != kNotFound)
        EndTransfer();

    const TypeTreeIterator sizeNode = arrayNode.FirstChild();
    const TypeTreeIterator element = sizeNode.IsNull() ? TypeTreeIterator() : sizeNode.Next();
    const size_t firstElementPosition =
        sizeNode.IsNull() ? arrayPosition : SkipStoredField(sizeNode, arrayPosition);
    if (count < 0 || !FitsInObject(static_cast<uint32_t>(count), element, firstElementPosition))
    {
        // A count the object's bytes cannot hold is corrupt data: reported by
        // the reader's bounds check and read as an empty array.
        m_Cache.SetPosition(std::min(firstElementPosition, ObjectEnd()));
        const size_t minimum = element.IsNull() ? 1 : std::max<size_t>(MinimumStoredSize(element), 1);
        m_Cache.CheckReadable(SaturatingProduct(static_cast<uint32_t>(count), minimum));
        count = 0;
    }

    m_Arrays.push_back(ArrayRecord{0, -1, kNoCachedElement, firstElementPosition});
    m_Positions.back().arrayRecord = static_cast<int32_t>(m_Arrays.size() - 1);
    size = count;
    return kFound;
}

void SafeReadTransfer::EndArrayTransfer()
{
    if (!m_Arrays.empty())
        m_Arrays.pop_back();
    EndTransfer();
}

bool SafeReadTransfer::ReadFixedSizeElements(void* elements, size_t count, size_t elementSize,
                                             const char* typeName)
{
    const int32_t arrayRecord = m_Positions.back().arrayRecord;
    const int found = BeginTransfer("data", typeName, nullptr, false);
    if (found == kNotFound)
        return false;
    const bool direct = found == kFoundFixedSize &&
                        static_cast<size_t>(GetCurrentStoredNode().GetNode().m_ByteSize) == elementSize;
    const size_t first = GetCurrentBytePosition();
    EndTransfer();
    m_Arrays[static_cast<size_t>(arrayRecord)].elementCounter = 0;
    if (!direct)
        return false;

    m_Cache.SetPosition(first);
    m_Cache.ReadBytes(elements, count * elementSize);
    if (IsOtherByteOrder() && elementSize > 1)
    {
        uint8_t* bytes = static_cast<uint8_t*>(elements);
        for (size_t i = 0; i < count; ++i)
            std::reverse(bytes + i * elementSize, bytes + (i + 1) * elementSize);
    }
    return true;
}

void SafeReadTransfer::SetVersion(int version)
{
    m_Positions.back().expectedVersion = version;
}

bool SafeReadTransfer::IsCurrentVersion() const
{
    const PositionRecord& current = m_Positions.back();
    return current.storedNode.GetNode().m_Version == current.expectedVersion;
}

bool SafeReadTransfer::IsStoredVersion(int version) const
{
    return m_Positions.back().storedNode.GetNode().m_Version == version;
}

bool SafeReadTransfer::IsStoredVersionAtMost(int version) const
{
    return m_Positions.back().storedNode.GetNode().m_Version <= version;
}

void SafeReadTransfer::SetCurrentTypeName(const char* typeName)
{
    m_Positions.back().wantedType = typeName;
}

void SafeReadTransfer::TransferPPtr(int32_t& instanceID)
{
    int32_t fileID = 0;
    int64_t pathID = 0;
    Transfer(fileID, "m_FileID");
    Transfer(pathID, "m_PathID");
    if (!IsSerializedFileTransfer())
    {
        instanceID = fileID;
        return;
    }
    // Without a manager nothing can be loaded: every stored identifier is null.
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    instanceID = manager != nullptr ? manager->PersistentIdentifierToInstanceID(fileID, pathID) : 0;
}

void SafeReadTransfer::TransferTypelessData(const char* name, uint32_t& byteCount, TransferMetaFlags)
{
    int32_t count = 0;
    if (BeginArrayTransfer(name, "TypelessData", count) == kNotFound)
    {
        byteCount = 0;
        return;
    }
    m_TypelessDataPosition = m_Arrays.back().firstElementPosition;
    EndArrayTransfer();
    byteCount = static_cast<uint32_t>(count);
}

void SafeReadTransfer::TransferTypelessDataData(uint32_t byteCount, void* bytes)
{
    if (byteCount == 0 || bytes == nullptr)
        return;
    m_Cache.SetPosition(m_TypelessDataPosition);
    m_Cache.ReadBytes(bytes, byteCount);
}
