/*
 * Implements a string that holds one pointer, either into the common-string buffer or to a
 * reference-counted heap text. Create looks for a common copy before allocating; copies share the
 * pointer and raise the count. Retain and Release leave common texts alone, as those have no
 * header.
 */
#include "Runtime/Strings/ConstantString.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Strings/CommonStringTable.h"
#include "Runtime/Strings/CommonStrings.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace
{
// Sits just before a heap text's characters. The count is 64-bit: a narrower
// one could wrap under many copies and free a text that is still in use.
struct alignas(16) HeapTextHeader
{
    std::atomic<uint64_t> referenceCount;
    MemLabelId label;
};

HeapTextHeader* HeaderOf(const char* text)
{
    // Valid for heap texts alone, so callers test IsCommon first.
    return reinterpret_cast<HeapTextHeader*>(const_cast<char*>(text)) - 1;
}

const char* CreateHeapText(const char* text, MemLabelId label)
{
    const size_t length = std::strlen(text);
    void* block =
        AllocateWithLabel(sizeof(HeapTextHeader) + length + 1, 16, label, kAllocateOptionNone, "", __LINE__);
    auto* header = new (block) HeapTextHeader{{1}, label};
    char* characters = reinterpret_cast<char*>(header + 1);
    // The extra byte is the terminator: "abc" copies 4 bytes.
    std::memcpy(characters, text, length + 1);
    return characters;
}
} // namespace

ConstantString::ConstantString() noexcept : m_Text(GetCommonEmptyString()) {}

ConstantString::ConstantString(const ConstantString& other) noexcept : m_Text(other.m_Text)
{
    Retain();
}

bool ConstantString::IsCommon() const noexcept
{
    return IsCommonStringPointer(m_Text);
}

void ConstantString::Retain() const noexcept
{
    if (!IsCommon())
        HeaderOf(m_Text)->referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void ConstantString::Release() noexcept
{
    if (IsCommon())
        return;
    HeapTextHeader* header = HeaderOf(m_Text);
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (header->referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        // Copied out because the label lives in the header about to be destroyed.
        const MemLabelId label = header->label;
        header->~HeapTextHeader();
        FreeWithLabelNoThrow(header, label);
    }
    m_Text = GetCommonEmptyString();
}

void ConstantString::Create(const char* text, MemLabelId label)
{
    if (text == nullptr)
        text = GetCommonEmptyString();
    const char* common = FindCommonString(text);
    // Built before releasing: `text` may be this string's own characters.
    const char* created = common != nullptr ? common : CreateHeapText(text, label);
    Release();
    m_Text = created;
}

void ConstantString::Assign(const ConstantString& other) noexcept
{
    // Needed for self-assignment too: Release would point m_Text at the empty text before the last
    // line reads it back through `other`, losing the string.
    if (m_Text == other.m_Text)
        return;
    other.Retain();
    Release();
    m_Text = other.m_Text;
}

void ConstantString::Reset() noexcept
{
    Release();
}
