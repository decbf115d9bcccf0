#pragma once

#include "Runtime/Allocator/MemoryLabels.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The engine's byte string. Up to 10 characters live inside the object; longer
// texts live in a heap block under the string type's memory label. The
// characters are always followed by a 0 byte, so c_str() needs no copy.
//
// EngineString allocates under `String`; TempString has the same rules but takes
// its blocks from `TempAlloc`, the calling thread's stack allocator, so a
// TempString must die on the thread that made it.
//
// Growth past the capacity at least doubles it, and heap blocks are multiples of
// 16 bytes, so a heap string's capacity is always 16k - 1. Only reserve() ever
// moves a heap string back into the object.
template <MemLabelId kLabel>
class BasicEngineString
{
public:
    using value_type = char;
    using size_type = size_t;
    using iterator = char*;
    using const_iterator = const char*;

    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kShortCapacity = 10;
    // Past this, operations throw std::length_error.
    static constexpr size_t kMaxLength = 2147483631;

    BasicEngineString() noexcept { SetShortEmpty(); }
    BasicEngineString(const char* text);
    BasicEngineString(const char* bytes, size_t length) { Init(bytes, length); }
    explicit BasicEngineString(std::string_view text) { Init(text.data(), text.size()); }
    BasicEngineString(const BasicEngineString& other) { Init(other.data(), other.size()); }
    BasicEngineString(BasicEngineString&& other) noexcept;
    ~BasicEngineString();

    BasicEngineString& operator=(const BasicEngineString& other) { return Assign(other); }
    BasicEngineString& operator=(BasicEngineString&& other) noexcept;
    BasicEngineString& operator=(const char* text) { return AssignCString(text); }
    BasicEngineString& operator=(std::string_view text) { return AssignBytes(text.data(), text.size()); }

    const char* c_str() const noexcept { return Characters(); }
    const char* data() const noexcept { return Characters(); }
    char* data() noexcept { return Characters(); }
    size_t size() const noexcept
    {
        return IsHeap() ? m_Form.heap.length : m_Form.inplace.lengthTimesTwo >> 1;
    }
    size_t length() const noexcept { return size(); }
    size_t capacity() const noexcept
    {
        return IsHeap() ? m_Form.heap.allocationSizePlusOne - 2 : kShortCapacity;
    }
    bool empty() const noexcept { return size() == 0; }
    // True while the characters live inside the object.
    bool IsShort() const noexcept { return !IsHeap(); }

    char& operator[](size_t index) noexcept { return Characters()[index]; }
    char operator[](size_t index) const noexcept { return Characters()[index]; }
    char& front() noexcept { return Characters()[0]; }
    char front() const noexcept { return Characters()[0]; }
    char& back() noexcept { return Characters()[size() - 1]; }
    char back() const noexcept { return Characters()[size() - 1]; }
    iterator begin() noexcept { return Characters(); }
    iterator end() noexcept { return Characters() + size(); }
    const_iterator begin() const noexcept { return Characters(); }
    const_iterator end() const noexcept { return Characters() + size(); }

    operator std::string_view() const noexcept { return std::string_view(Characters(), size()); }

    // The source may lie inside this string.
    BasicEngineString& AssignBytes(const char* bytes, size_t length);
    BasicEngineString& Assign(const BasicEngineString& other)
    {
        return AssignBytes(other.data(), other.size());
    }
    BasicEngineString& AssignCString(const char* text);
    BasicEngineString& assign(std::string_view text) { return AssignBytes(text.data(), text.size()); }

    // The source may lie inside this string.
    BasicEngineString& Append(const char* bytes, size_t length);
    BasicEngineString& append(std::string_view text) { return Append(text.data(), text.size()); }
    BasicEngineString& append(size_t count, char c);
    BasicEngineString& operator+=(std::string_view text) { return Append(text.data(), text.size()); }
    BasicEngineString& operator+=(char c) { return Append(&c, 1); }
    void push_back(char c) { Append(&c, 1); }
    void pop_back() noexcept { SetLength(size() - 1); }

    // Replaces `count` characters at `position` (clamped to the end) by `length`
    // bytes; the bytes may lie inside this string. A position past the end
    // throws std::out_of_range.
    BasicEngineString& replace(size_t position, size_t count, const char* bytes, size_t length);
    BasicEngineString& replace(size_t position, size_t count, std::string_view text)
    {
        return replace(position, count, text.data(), text.size());
    }
    BasicEngineString& insert(size_t position, std::string_view text)
    {
        return replace(position, 0, text.data(), text.size());
    }
    BasicEngineString& insert(size_t position, size_t count, char c);
    BasicEngineString& erase(size_t position = 0, size_t count = npos)
    {
        return replace(position, count, "", 0);
    }

    // Growing appends copies of `fill`; shrinking only cuts.
    void resize(size_t length, char fill = '\0');
    // Makes the capacity at least max(requested, size()) under the block rounding
    // rule. Unlike std::string it also shrinks: a heap string whose text fits in
    // the object moves back there. A shrinking reallocation that fails leaves the
    // string as it was.
    void reserve(size_t requested);
    void clear() noexcept { SetLength(0); }

    size_t find(std::string_view text, size_t position = 0) const noexcept
    {
        return std::string_view(*this).find(text, position);
    }
    size_t find(char c, size_t position = 0) const noexcept
    {
        return std::string_view(*this).find(c, position);
    }
    size_t rfind(std::string_view text, size_t position = npos) const noexcept
    {
        return std::string_view(*this).rfind(text, position);
    }
    size_t rfind(char c, size_t position = npos) const noexcept
    {
        return std::string_view(*this).rfind(c, position);
    }
    size_t find_first_of(std::string_view set, size_t position = 0) const noexcept
    {
        return std::string_view(*this).find_first_of(set, position);
    }
    size_t find_last_of(std::string_view set, size_t position = npos) const noexcept
    {
        return std::string_view(*this).find_last_of(set, position);
    }
    // A position past the end throws std::out_of_range.
    BasicEngineString substr(size_t position = 0, size_t count = npos) const
    {
        return BasicEngineString(std::string_view(*this).substr(position, count));
    }
    // Byte-wise, lexicographic; the shorter text first on a common prefix.
    int compare(std::string_view other) const noexcept { return std::string_view(*this).compare(other); }

    // printf-style formatting. Output longer than 10,239 bytes is cut there.
    static BasicEngineString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    // Both forms share the first byte: the heap form's first word is the odd
    // allocation size + 1 (the size is a multiple of 16), the in-place form keeps
    // length × 2 there. Bit 0 therefore tells them apart (x86_64 is little-endian).
    struct InPlaceForm
    {
        uint8_t lengthTimesTwo;
        char characters[kShortCapacity + 1];
    };
    struct HeapForm
    {
        uint32_t allocationSizePlusOne;
        uint32_t length;
        char* characters;
    };
    union Form
    {
        InPlaceForm inplace;
        HeapForm heap;
    };

    bool IsHeap() const noexcept { return (*reinterpret_cast<const unsigned char*>(&m_Form) & 1) != 0; }
    char* Characters() noexcept { return IsHeap() ? m_Form.heap.characters : m_Form.inplace.characters; }
    const char* Characters() const noexcept
    {
        return IsHeap() ? m_Form.heap.characters : m_Form.inplace.characters;
    }
    void SetShortEmpty() noexcept
    {
        m_Form.inplace.lengthTimesTwo = 0;
        m_Form.inplace.characters[0] = '\0';
    }
    void SetLength(size_t length) noexcept;
    void AdoptBlock(char* block, size_t allocationSize, size_t length) noexcept;

    void Init(const char* bytes, size_t length);
    // Moves into a new block whose capacity follows the growth rule for `extra`
    // characters beyond `oldCapacity`, building prefix + added + the kept suffix.
    void GrowAndReplace(size_t oldCapacity, size_t extra, size_t oldLength, size_t keptPrefix, size_t removed,
                        size_t added, const char* addedBytes);
    // The same growth keeping the whole text, for operations that fill the new
    // room themselves.
    void Grow(size_t oldCapacity, size_t extra, size_t oldLength);

    static char* AllocateBlock(size_t size, uint32_t options);
    static void FreeBlock(char* block) noexcept;

    Form m_Form;
};

using EngineString = BasicEngineString<kMemString>;
using TempString = BasicEngineString<kMemTempAlloc>;

extern template class BasicEngineString<kMemString>;
extern template class BasicEngineString<kMemTempAlloc>;

// Equal when the lengths match and the bytes match up to the first 0 byte: two
// texts that differ only after an embedded 0 compare equal.
bool StringEquals(const char* a, size_t aLength, const char* b, size_t bLength) noexcept;

template <MemLabelId A, MemLabelId B>
bool StringEquals(const BasicEngineString<A>& a, const BasicEngineString<B>& b) noexcept
{
    return StringEquals(a.data(), a.size(), b.data(), b.size());
}

template <MemLabelId A, MemLabelId B>
bool operator==(const BasicEngineString<A>& a, const BasicEngineString<B>& b) noexcept
{
    return StringEquals(a, b);
}

template <MemLabelId L>
bool operator==(const BasicEngineString<L>& a, std::string_view b) noexcept
{
    return StringEquals(a.data(), a.size(), b.data(), b.size());
}

template <MemLabelId A, MemLabelId B>
std::strong_ordering operator<=>(const BasicEngineString<A>& a, const BasicEngineString<B>& b) noexcept
{
    return std::string_view(a) <=> std::string_view(b);
}

template <MemLabelId L>
std::strong_ordering operator<=>(const BasicEngineString<L>& a, std::string_view b) noexcept
{
    return std::string_view(a) <=> b;
}

template <MemLabelId L>
BasicEngineString<L> operator+(const BasicEngineString<L>& a, std::string_view b)
{
    BasicEngineString<L> result(a);
    result.append(b);
    return result;
}

template <MemLabelId L>
BasicEngineString<L> operator+(const BasicEngineString<L>& a, const BasicEngineString<L>& b)
{
    return a + std::string_view(b);
}

template <MemLabelId L>
BasicEngineString<L> operator+(const BasicEngineString<L>& a, char c)
{
    BasicEngineString<L> result(a);
    result.push_back(c);
    return result;
}

template <MemLabelId L>
BasicEngineString<L> operator+(std::string_view a, const BasicEngineString<L>& b)
{
    BasicEngineString<L> result(a);
    result.append(b);
    return result;
}

template <MemLabelId L>
BasicEngineString<L> operator+(const char* a, const BasicEngineString<L>& b)
{
    return std::string_view(a) + b;
}
