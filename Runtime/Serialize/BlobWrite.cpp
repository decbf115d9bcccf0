/*
 * Builds the output blob by keeping a stack of open blocks, each with its own cursor, while the
 * output grows only at its end. A non-null pointer first stores its distance to the place where
 * the next block will start, then Push opens that block, so the two calls must follow each other
 * with the same alignment.
 */
#include "Runtime/Serialize/BlobWrite.h"

#include "Runtime/Logging/LogAssert.h"

#include <cstring>

namespace
{
// Divides instead of masking, so any non-zero alignment works: 13 at 4 gives 16, and 16 stays 16.
size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

BlobWrite::BlobWrite(dynamic_array<uint8_t>& output, TransferInstructionFlags flags, int32_t targetPlatform)
    : TransferBase(flags), m_Output(output), m_TargetPlatform(targetPlatform),
      m_SwapBytes((flags & kTransferOtherByteOrder) != 0)
{
}

void BlobWrite::Push(size_t size, const void* source, size_t alignment)
{
    const size_t start = RoundUp(m_Output.size(), alignment);
    // Blocks are recorded by offset because the resize below may move the buffer.
    m_Stack.push_back(BlockRecord{start, 0, source, size});
    m_Output.resize_with_value(start + size, 0, kResizeDouble);
    m_PendingBlock = false;
}

void BlobWrite::Pop()
{
    // The bytes stay in the output; only the record goes, and the enclosing block resumes at its
    // own cursor.
    m_Stack.pop_back();
}

size_t BlobWrite::AlignCursor(size_t alignment)
{
    BlockRecord& top = m_Stack.back();
    top.writeCursor = RoundUp(top.writeCursor, alignment);
    return top.writeCursor;
}

void BlobWrite::WriteValue(const void* value, size_t size, size_t alignment)
{
    if (m_Stack.empty())
    {
        ReportLogMessage("BlobWrite: a value was written outside any structure", 0, "", 0, kLogModeError);
        return;
    }
    BlockRecord& top = m_Stack.back();
    const size_t offset = AlignCursor(std::min<size_t>(alignment, 8));
    if (offset + size > top.size)
    {
        // Writing on would overwrite the blocks laid out after this one.
        ReportLogMessage("BlobWrite: a structure wrote more than its size", 0, "", 0, kLogModeError);
        return;
    }
    uint8_t* slot = m_Output.data() + top.start + offset;
    if (m_SwapBytes)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(value);
        for (size_t i = 0; i < size; ++i)
            slot[i] = bytes[size - 1 - i];
    }
    else
    {
        std::memcpy(slot, value, size);
    }
    top.writeCursor = offset + size;
}

void BlobWrite::WriteOffsetPtr(bool nonNull, OffsetPtrPosition* position, size_t alignment)
{
    m_PendingBlock = nonNull;
    if (m_Stack.empty())
        return;
    const size_t width = GetOffsetWidth();
    BlockRecord& top = m_Stack.back();
    const size_t slot = top.start + RoundUp(top.writeCursor, width);
    // Must match the start Push computes. With a slot at 8, 24 bytes of output and alignment 16,
    // the target is 32 and the stored offset 24.
    const size_t target = RoundUp(m_Output.size(), alignment);
    if (position != nullptr)
        *position = nonNull ? OffsetPtrPosition{slot, target, m_Output.size()}
                            : OffsetPtrPosition{kNullPosition, kNullPosition, kNullPosition};
    int64_t offset = nonNull ? static_cast<int64_t>(target) - static_cast<int64_t>(slot) : 0;
    static_assert(sizeof(offset) == GetOffsetWidth());
    WriteValue(&offset, width, width);
}
