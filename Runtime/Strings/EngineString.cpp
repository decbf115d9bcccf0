/*
 * Implements the storage and editing half of the byte string. An edit first tries to work within
 * the current capacity; when the result doesn't fit, GrowAndReplace or Grow builds a new block,
 * frees the old one and hands the new one to AdoptBlock. The in-place and heap forms overlay each
 * other in one union, so whatever is still needed from the old form must be read before the new
 * one is written. Edits finish in SetLength or AdoptBlock, which also write the closing 0 byte.
 */
#include "Runtime/Strings/EngineString.h"

#include "Runtime/Allocator/Memory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr size_t kMaxLength = EngineString::kMaxLength;
// Above this capacity doubling would pass the largest length.
constexpr size_t kLargestDoublingCapacity = 1073741798;

[[noreturn]] void ThrowLengthError()
{
    throw std::length_error("engine string too long");
}

// The smallest multiple of 16 that holds `capacity` characters and the 0 byte.
constexpr size_t BlockSizeForCapacity(size_t capacity)
{
    // Adding 16 covers both the 0 byte and the rounding: 15 characters give 16 bytes, 16
    // characters give 32.
    return (capacity + 16) & ~static_cast<size_t>(15);
}

// Growth for a string of capacity `oldCapacity` that needs `extra` more
// characters: at least double, so appends stay amortised constant time.
size_t GrownBlockSize(size_t oldCapacity, size_t extra, size_t largestTotal)
{
    // Written as a subtraction so that the sum cannot wrap; past this check oldCapacity + extra is
    // within the limit.
    if (extra > largestTotal - oldCapacity)
        ThrowLengthError();
    // 2147483632 bytes is still a multiple of 16, so the low-bit tag in AdoptBlock keeps working
    // at the maximum.
    if (oldCapacity > kLargestDoublingCapacity)
        return kMaxLength + 1;
    // From capacity 10 with 1 extra, max(20, 11) gives a 32-byte block and capacity 31; the next
    // such growth gives 64 bytes and capacity 63.
    return BlockSizeForCapacity(std::max(2 * oldCapacity, oldCapacity + extra));
}

// Half-open range test on integer addresses, because ordering pointers into unrelated arrays is
// unspecified. An empty source never overlaps.
bool Overlaps(const char* bytes, size_t length, const char* begin, const char* end)
{
    auto address = reinterpret_cast<uintptr_t>(bytes);
    return length != 0 && address < reinterpret_cast<uintptr_t>(end) &&
           address + length > reinterpret_cast<uintptr_t>(begin);
}
} // namespace

template <MemLabelId kLabel>
char* BasicEngineString<kLabel>::AllocateBlock(size_t size, uint32_t options)
{
    return static_cast<char*>(AllocateWithLabel(size, 16, kLabel, options, "", __LINE__));
}

// The label must match the one in AllocateBlock; both take it from the template parameter, so a
// block stays within one string type.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::FreeBlock(char* block) noexcept
{
    FreeWithLabelNoThrow(block, kLabel);
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>::BasicEngineString(const char* text)
{
    Init(text, text ? std::strlen(text) : 0);
}

// Copying the union carries either form along. The source must then be emptied, or both
// destructors would free the same block.
template <MemLabelId kLabel>
BasicEngineString<kLabel>::BasicEngineString(BasicEngineString&& other) noexcept : m_Form(other.m_Form)
{
    other.SetShortEmpty();
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>::~BasicEngineString()
{
    if (IsHeap())
        FreeBlock(m_Form.heap.characters);
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::operator=(BasicEngineString&& other) noexcept
{
    // Without this test a self-move would free the block and then keep pointing at it.
    if (this != &other)
    {
        if (IsHeap())
            FreeBlock(m_Form.heap.characters);
        m_Form = other.m_Form;
        other.SetShortEmpty();
    }
    return *this;
}

// Needs length <= capacity(). In place the stored value is at most 20, and doubling keeps bit 0
// clear, so the form does not change.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::SetLength(size_t length) noexcept
{
    if (IsHeap())
    {
        m_Form.heap.length = static_cast<uint32_t>(length);
        m_Form.heap.characters[length] = '\0';
    }
    else
    {
        m_Form.inplace.lengthTimesTwo = static_cast<uint8_t>(length * 2);
        m_Form.inplace.characters[length] = '\0';
    }
}

// Overwrites the form without freeing anything, so the caller must already have copied from and
// freed the old block. A 32-byte block is stored as 33: the odd value marks the heap form, and
// capacity() gets 31 by subtracting 2.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::AdoptBlock(char* block, size_t allocationSize, size_t length) noexcept
{
    m_Form.heap.allocationSizePlusOne = static_cast<uint32_t>(allocationSize + 1);
    m_Form.heap.length = static_cast<uint32_t>(length);
    m_Form.heap.characters = block;
    block[length] = '\0';
}

// For constructors only: it treats m_Form as uninitialised and frees nothing. Bytes may be null
// when length is 0, since the copy is then skipped.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::Init(const char* bytes, size_t length)
{
    if (length > kMaxLength)
        ThrowLengthError();
    if (length <= kShortCapacity)
    {
        if (length != 0)
            std::memcpy(m_Form.inplace.characters, bytes, length);
        m_Form.inplace.lengthTimesTwo = static_cast<uint8_t>(length * 2);
        m_Form.inplace.characters[length] = '\0';
        return;
    }
    const size_t blockSize = BlockSizeForCapacity(length);
    char* block = AllocateBlock(blockSize, kAllocateOptionNone);
    std::memcpy(block, bytes, length);
    AdoptBlock(block, blockSize, length);
}

// The size check and the allocation come first, so a length error leaves the string untouched.
// Replacing 3 characters at position 4 of a 12-character text by 10 others keeps a prefix of 4 and
// a suffix of 5, giving 19 characters.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::GrowAndReplace(size_t oldCapacity, size_t extra, size_t oldLength,
                                               size_t keptPrefix, size_t removed, size_t added,
                                               const char* addedBytes)
{
    // The limit is one lower than in Grow, so a total of exactly kMaxLength throws here.
    const size_t blockSize = GrownBlockSize(oldCapacity, extra, kMaxLength - 1);
    char* block = AllocateBlock(blockSize, kAllocateOptionNone);
    const char* old = Characters();
    const size_t keptSuffix = oldLength - keptPrefix - removed;
    // The added bytes may come from the old text: copy them before it is freed.
    std::memcpy(block, old, keptPrefix);
    if (added != 0)
        std::memcpy(block + keptPrefix, addedBytes, added);
    std::memcpy(block + keptPrefix + added, old + keptPrefix + removed, keptSuffix);
    if (IsHeap())
        FreeBlock(m_Form.heap.characters);
    AdoptBlock(block, blockSize, keptPrefix + added + keptSuffix);
}

// Only the old text is copied and terminated; the room behind it is uninitialised until the caller
// fills it and sets the new length.
template <MemLabelId kLabel>
void BasicEngineString<kLabel>::Grow(size_t oldCapacity, size_t extra, size_t oldLength)
{
    const size_t blockSize = GrownBlockSize(oldCapacity, extra, kMaxLength);
    char* block = AllocateBlock(blockSize, kAllocateOptionNone);
    std::memcpy(block, Characters(), oldLength);
    if (IsHeap())
        FreeBlock(m_Form.heap.characters);
    AdoptBlock(block, blockSize, oldLength);
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::AssignBytes(const char* bytes, size_t length)
{
    const size_t capacity = this->capacity();
    if (length <= capacity)
    {
        // The move comes before SetLength because the new 0 byte could land on source bytes not
        // yet read when the source lies inside this string.
        if (length != 0)
            std::memmove(Characters(), bytes, length);
        SetLength(length);
    }
    else
    {
        if (length > kMaxLength)
            ThrowLengthError();
        const size_t oldLength = size();
        // Keeps no prefix and removes the whole old text, so the block ends up holding just the
        // new bytes.
        GrowAndReplace(capacity, length - capacity, oldLength, 0, oldLength, length, bytes);
    }
    return *this;
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::AssignCString(const char* text)
{
    return AssignBytes(text, text ? std::strlen(text) : 0);
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::Append(const char* bytes, size_t length)
{
    const size_t oldLength = size();
    const size_t capacity = this->capacity();
    // The size never exceeds the capacity, so this cannot wrap.
    if (length <= capacity - oldLength)
    {
        if (length != 0)
            std::memmove(Characters() + oldLength, bytes, length);
        SetLength(oldLength + length);
    }
    else
    {
        if (length > kMaxLength - oldLength)
            ThrowLengthError();
        // Adding 5 characters to 8 in place passes 3 as the extra, and the 13 characters land in a
        // 32-byte block.
        GrowAndReplace(capacity, oldLength + length - capacity, oldLength, oldLength, 0, length, bytes);
    }
    return *this;
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::append(size_t count, char c)
{
    // Checked before the addition: a wrapped sum would look like a small length and make resize
    // cut the text.
    if (count > kMaxLength - size())
        ThrowLengthError();
    resize(size() + count, c);
    return *this;
}

template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::replace(size_t position, size_t count,
                                                              const char* bytes, size_t length)
{
    const size_t oldLength = size();
    if (position > oldLength)
        throw std::out_of_range("engine string position past the end");
    // Clamping first turns erase's default npos into "up to the end" and keeps the subtractions
    // below from wrapping.
    count = std::min(count, oldLength - position);
    if (length > kMaxLength - (oldLength - count))
        ThrowLengthError();
    const size_t newLength = oldLength - count + length;
    const size_t capacity = this->capacity();
    if (newLength > capacity)
    {
        // An overlapping source needs no copy on this path, because the old block is read before
        // it is freed.
        GrowAndReplace(capacity, newLength - capacity, oldLength, position, count, length, bytes);
        return *this;
    }
    char* characters = Characters();
    if (Overlaps(bytes, length, characters, characters + capacity + 1))
    {
        // Shifting the tail would move the source under our feet.
        const BasicEngineString copy(bytes, length);
        // The copy has its own storage, so the second call finds no overlap and the recursion
        // stops there.
        return replace(position, count, copy.data(), length);
    }
    // With "abcdef", replacing 2 characters at 1 by 4 moves "def" from 3 to 5. The ranges can
    // overlap, hence memmove; the 0 byte is left to SetLength.
    std::memmove(characters + position + length, characters + position + count, oldLength - position - count);
    if (length != 0)
        std::memcpy(characters + position, bytes, length);
    SetLength(newLength);
    return *this;
}

// Builds the run in separate storage and leaves the position check to replace. Runs of up to 10
// use the stack and need no allocation.
template <MemLabelId kLabel>
BasicEngineString<kLabel>& BasicEngineString<kLabel>::insert(size_t position, size_t count, char c)
{
    if (count <= kShortCapacity)
    {
        char fill[kShortCapacity];
        std::memset(fill, c, count);
        return replace(position, 0, fill, count);
    }
    BasicEngineString fill;
    fill.append(count, c);
    return replace(position, 0, fill.data(), count);
}

template <MemLabelId kLabel>
void BasicEngineString<kLabel>::resize(size_t length, char fill)
{
    const size_t oldLength = size();
    if (length <= oldLength)
    {
        SetLength(length);
        return;
    }
    if (length > kMaxLength)
        ThrowLengthError();
    const size_t capacity = this->capacity();
    if (length > capacity)
        Grow(capacity, length - capacity, oldLength);
    // Starts on the old 0 byte; SetLength writes the new one behind the fill.
    std::memset(Characters() + oldLength, fill, length - oldLength);
    SetLength(length);
}

template <MemLabelId kLabel>
void BasicEngineString<kLabel>::reserve(size_t requested)
{
    if (requested > kMaxLength)
        ThrowLengthError();
    const size_t length = size();
    // Taking the current size into account means a small request can shrink the block but never
    // cut the text.
    const size_t target = std::max(requested, length);
    const size_t targetCapacity =
        target <= kShortCapacity ? kShortCapacity : BlockSizeForCapacity(target) - 1;
    const size_t capacity = this->capacity();
    if (targetCapacity == capacity)
        return;

    if (targetCapacity == kShortCapacity)
    {
        // Only a heap string reaches here. The block pointer shares bytes with the
        // in-place characters, so take it out first.
        char* block = m_Form.heap.characters;
        // This write already switches the object to the in-place form, which is why length and
        // block were saved beforehand.
        m_Form.inplace.lengthTimesTwo = static_cast<uint8_t>(length * 2);
        std::memcpy(m_Form.inplace.characters, block, length + 1);
        FreeBlock(block);
        return;
    }

    const bool shrinking = targetCapacity < capacity;
    // Only shrinking may fail quietly, since the larger block it would replace still serves.
    char* block = AllocateBlock(targetCapacity + 1, shrinking ? kAllocateOptionMayFail : kAllocateOptionNone);
    if (block == nullptr)
        return;
    std::memcpy(block, Characters(), length + 1);
    if (IsHeap())
        FreeBlock(m_Form.heap.characters);
    AdoptBlock(block, targetCapacity + 1, length);
}

template <MemLabelId kLabel>
BasicEngineString<kLabel> BasicEngineString<kLabel>::Format(const char* format, ...)
{
    char buffer[10240];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (written < 0)
        return BasicEngineString();
    // vsnprintf reports the length the full output would have had, so 12000 must be clamped to the
    // 10239 bytes actually in the buffer.
    return BasicEngineString(buffer, std::min(static_cast<size_t>(written), sizeof(buffer) - 1));
}

bool StringEquals(const char* a, size_t aLength, const char* b, size_t bLength) noexcept
{
    // Comparing the lengths first also makes aLength a valid bound for both texts.
    return aLength == bLength && std::strncmp(a, b, aLength) == 0;
}

// The header declares these instantiations extern and the member bodies live here, so a string
// type with another label needs its own line.
template class BasicEngineString<kMemString>;
template class BasicEngineString<kMemTempAlloc>;
