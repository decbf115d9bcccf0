#pragma once

#include "Runtime/Serialize/OffsetPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <deque>

// Lays a structure graph out as one position-independent blob: every structure
// reached through a non-null OffsetPtr gets a block of its own, appended to the
// output, and each pointer stores the distance from its own position to its
// target's block. The result can be copied anywhere (16-byte aligned) and used
// in place.
//
// Structures are written in their in-memory layout: each value lands at its
// natural alignment and each embedded structure takes sizeof(T) bytes.
class BlobWrite : public TransferBase
{
public:
    struct BlockRecord
    {
        size_t start;       // offset of the block in the output
        size_t writeCursor; // bytes written so far inside the block
        const void* source; // the structure the block is laid out from
        size_t size;
    };

    // Where a pointer was written and where its target goes; kNullPosition
    // three times for a null pointer.
    struct OffsetPtrPosition
    {
        size_t slot;
        size_t target;
        size_t bufferLength;
    };
    static constexpr size_t kNullPosition = 0xFFFFF;

    BlobWrite(dynamic_array<uint8_t>& output, TransferInstructionFlags flags = kNoTransferInstructionFlags,
              int32_t targetPlatform = -2);

    static constexpr bool IsWriting() { return true; }
    // A structure with an OffsetPtr reserves only the offset.
    static constexpr bool HasDebugPointer() { return false; }
    // Offsets are written as wide as they are held in memory.
    static constexpr size_t GetOffsetWidth() { return sizeof(OffsetPtr<char>); }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }

    void Push(size_t size, const void* source, size_t alignment);
    void Pop();
    void WriteOffsetPtr(bool nonNull, OffsetPtrPosition* position, size_t alignment);

    template <class T>
    void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        if constexpr (SerializeTraits<T>::kIsBasicType)
        {
            TransferBasicData(data);
        }
        else
        {
            constexpr size_t alignment = std::max<size_t>(alignof(T), 4);
            if (m_PendingBlock)
            {
                Push(sizeof(T), &data, alignment);
                SerializeTraits<T>::Transfer(data, *this);
                Pop();
            }
            else
            {
                const size_t begin = AlignCursor(alignof(T));
                SerializeTraits<T>::Transfer(data, *this);
                m_Stack.back().writeCursor = begin + sizeof(T);
            }
        }
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        WriteValue(&data, sizeof(T), alignof(T));
    }

    // A pointer to one structure (or value), which gets a block of its own.
    template <class T>
    void TransferOffsetPtr(OffsetPtr<T>& pointer, const char* name)
    {
        T* target = pointer.Get();
        WriteOffsetPtr(target != nullptr, nullptr, std::max<size_t>(alignof(T), 4));
        if (target != nullptr)
            Transfer(*target, name);
    }

    // A pointer to `count` elements, laid out as one block.
    template <class T>
    void TransferOffsetPtrArray(OffsetPtr<T>& pointer, uint32_t count, const char*)
    {
        T* elements = pointer.Get();
        const bool nonNull = elements != nullptr && count > 0;
        const size_t alignment = std::max<size_t>(alignof(T), 4);
        WriteOffsetPtr(nonNull, nullptr, alignment);
        if (!nonNull)
            return;
        Push(sizeof(T) * count, elements, alignment);
        for (uint32_t i = 0; i < count; ++i)
        {
            m_Stack.back().writeCursor = sizeof(T) * i;
            Transfer(elements[i], "data");
        }
        Pop();
    }

    void Align() {}

    const std::deque<BlockRecord>& GetBlockStack() const { return m_Stack; }
    bool IsBlockPending() const { return m_PendingBlock; }

private:
    // Raises the top block's cursor to the alignment and returns it.
    size_t AlignCursor(size_t alignment);
    void WriteValue(const void* value, size_t size, size_t alignment);

    dynamic_array<uint8_t>& m_Output;
    int32_t m_TargetPlatform;
    bool m_PendingBlock = true;
    bool m_SwapBytes;
    std::deque<BlockRecord> m_Stack;
};
