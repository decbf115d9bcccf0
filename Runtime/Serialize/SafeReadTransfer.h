#pragma once

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/SafeReadConverters.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Reads an object whose stored type tree differs from the one its class
// generates now. The class's routine asks for its fields by name and type; each
// is looked up in the stored tree, located in the stored bytes, and read when
// the stored type matches, converted when a converter exists for the two types,
// or left as it is otherwise. Stored fields the routine no longer asks for are
// skipped, and renamed fields are found under their old names.
class SafeReadTransfer : public TransferBase
{
public:
    // BeginTransfer results.
    enum : int
    {
        kNotFound = 0,
        kOtherType = -1,
        kFound = 1,          // variable size, or aligned inside
        kFoundFixedSize = 2, // fixed size without alignment: arrays of it can be read by stride
    };

    SafeReadTransfer();

    static constexpr bool IsReading() { return true; }

    // Prepares a read of the object whose stored layout is `storedRoot` and
    // whose bytes are [basePosition, basePosition + byteSize) of the stream.
    // The caller binds the returned reader over those bytes with InitRead.
    CachedReader& SetupForReading(TypeTreeIterator storedRoot, size_t basePosition, size_t byteSize,
                                  TransferInstructionFlags flags, MemLabelId label);
    CachedReader& GetCachedReader() { return m_Cache; }
    MemLabelId GetMemLabel() const { return m_MemLabel; }

    // A table consulted besides the engine-wide one; it must outlive the read.
    void SetFieldRenameTable(const FieldRenameTable* table) { m_RenameTable = table; }

    int BeginTransfer(const char* name, const char* typeName, SafeReadConverter* converter,
                      bool acceptAnyType);
    void EndTransfer();
    // 1 with `size` set to the stored element count, or 0 (size untouched)
    // when the array is not stored.
    int BeginArrayTransfer(const char* name, const char* typeName, int32_t& size);
    void EndArrayTransfer();

    void SetVersion(int version);
    bool IsCurrentVersion() const;
    bool IsStoredVersion(int version) const;
    bool IsStoredVersionAtMost(int version) const;
    // Replaces the wanted type name of the current field (renames are looked
    // up under it).
    void SetCurrentTypeName(const char* typeName);
    // Whether the last field closed was found and read.
    bool DidReadLastField() const { return m_DidReadLastField; }

    // The current field as stored: its node and the absolute position of its
    // first byte (what converters read).
    TypeTreeIterator GetCurrentStoredNode() const { return m_Positions.back().storedNode; }
    size_t GetCurrentBytePosition() const { return m_Positions.back().bytePosition; }

    // Reads a fixed-size value at the current field's position, in the
    // machine's byte order.
    template <class T>
    void ReadStoredValue(T& value)
    {
        m_Cache.ReadAt(value, GetCurrentBytePosition());
        if (IsOtherByteOrder())
            SwapEndianBytes(value);
    }

    // The bytes after the current field's stored end, for skipping: the stored
    // position that follows `node` when it begins at `position`.
    size_t SkipStoredField(TypeTreeIterator node, size_t position);

    template <class T>
    void Transfer(T& data, const char* name, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SafeReadConverter converter = nullptr;
        const int found = BeginTransfer(name, SerializeTraits<T>::GetTypeString(), &converter, false);
        if (found == kNotFound)
            return;
        if (found > 0)
            SerializeTraits<T>::Transfer(data, *this);
        else if (converter != nullptr)
            converter(&data, *this);
        EndTransfer();
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            uint8_t stored;
            ReadStoredValue(stored);
            data = stored != 0;
        }
        else
        {
            ReadStoredValue(data);
        }
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename Container::value_type;
        int32_t size = static_cast<int32_t>(data.size());
        if (BeginArrayTransfer("Array", "Array", size) == kNotFound)
            return;
        ResizeContainer(data, static_cast<size_t>(size));
        if constexpr (SerializeTraits<Element>::kIsBasicType && !std::is_same_v<Element, bool> &&
                      requires { data.data(); })
        {
            if (size > 0 && ReadFixedSizeElements(data.data(), static_cast<size_t>(size), sizeof(Element),
                                                  SerializeTraits<Element>::GetTypeString()))
            {
                EndArrayTransfer();
                return;
            }
        }
        for (auto& element : data)
            Transfer(element, "data");
        EndArrayTransfer();
    }

    template <class Container>
    void TransferSTLStyleMap(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename NonConstContainerValue<typename Container::value_type>::type;
        int32_t size = static_cast<int32_t>(data.size());
        if (BeginArrayTransfer("Array", "Array", size) == kNotFound)
            return;
        data.clear();
        for (int32_t i = 0; i < size; ++i)
        {
            Element element{};
            Transfer(element, "data");
            data.insert(std::move(element));
        }
        EndArrayTransfer();
    }

    void TransferPPtr(int32_t& instanceID);

    void TransferTypelessData(const char* name, uint32_t& byteCount,
                              TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessDataData(uint32_t byteCount, void* bytes);

    // Positions come from the stored tree, which marks every aligned field.
    void Align() {}

private:
    struct PositionRecord
    {
        TypeTreeIterator storedNode;
        const char* wantedType;
        size_t bytePosition;
        int expectedVersion;
        size_t cachedChildPosition;
        TypeTreeIterator cachedChild;
        int32_t arrayRecord; // index into m_Arrays while the field is an open array, else -1
    };

    struct ArrayRecord
    {
        int64_t elementCounter;        // elements begun so far
        int64_t cachedElementPosition; // -1 until an element was located by skipping
        int32_t cachedElementIndex;
        size_t firstElementPosition;
    };

    int BeginRootTransfer(const char* name, const char* typeName);
    // The old names of a field in the reader's rename table and the engine's.
    using OldNames = std::array<const FieldRenameTable::NameSet*, 2>;
    OldNames FindOldNames(const char* wantedType, const char* name) const;
    static bool IsOldName(const OldNames& oldNames, const char* storedName);
    size_t ElementPosition(TypeTreeIterator element, size_t firstElementPosition);
    size_t SkipStoredArray(TypeTreeIterator node, size_t position);
    // Skips one field of a sibling walk; a walk that has passed the object's
    // end stays just past it.
    size_t SkipSibling(TypeTreeIterator node, size_t position);
    uint32_t ReadStoredCount(size_t position);
    bool FitsInObject(uint32_t count, TypeTreeIterator element, size_t firstElementPosition) const;
    size_t ObjectEnd() const { return m_BasePosition + m_ByteSize; }
    void PushRecord(TypeTreeIterator node, const char* typeName, size_t position);
    // Reads `count` elements of `elementSize` bytes in one go when the stored
    // "data" has exactly that type and size; false when it must go element by element.
    bool ReadFixedSizeElements(void* elements, size_t count, size_t elementSize, const char* typeName);

    MemLabelId m_MemLabel = kMemBaseObject;
    CachedReader m_Cache;
    size_t m_BasePosition = 0;
    size_t m_ByteSize = 0;
    TypeTreeIterator m_StoredRoot;
    bool m_DidReadLastField = false;
    dynamic_array<PositionRecord> m_Positions;
    dynamic_array<ArrayRecord> m_Arrays;
    const FieldRenameTable* m_RenameTable = nullptr;
    size_t m_TypelessDataPosition = 0;
};
