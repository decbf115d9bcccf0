#pragma once

#include "Runtime/Allocator/MemoryLabels.h"

#include <cstring>

// An immutable text that is set once and copied often (object names). A text
// equal to one of the built-in common strings points into that buffer and costs
// nothing; any other text is copied once into a reference-counted block that
// every copy shares. Copies may be made and dropped on any thread.
class ConstantString
{
public:
    // The shared empty text.
    ConstantString() noexcept;
    ConstantString(const char* text, MemLabelId label) : ConstantString() { Create(text, label); }
    ConstantString(const ConstantString& other) noexcept;
    ~ConstantString() { Release(); }

    ConstantString& operator=(const ConstantString& other) noexcept
    {
        Assign(other);
        return *this;
    }

    // Points at the common copy of `text`, or at a new heap copy under `label`
    // with one reference. `text` may be this string's own text; null is empty.
    void Create(const char* text, MemLabelId label);
    // Shares `other`'s text.
    void Assign(const ConstantString& other) noexcept;
    // Back to the shared empty text.
    void Reset() noexcept;

    const char* c_str() const noexcept { return m_Text; }
    bool empty() const noexcept { return m_Text[0] == '\0'; }
    // True when the text lives in the built-in common-string buffer.
    bool IsCommon() const noexcept;

    friend bool operator==(const ConstantString& a, const ConstantString& b) noexcept
    {
        return a.m_Text == b.m_Text || std::strcmp(a.m_Text, b.m_Text) == 0;
    }
    friend bool operator==(const ConstantString& a, const char* b) noexcept
    {
        return std::strcmp(a.m_Text, b) == 0;
    }

private:
    void Release() noexcept;
    void Retain() const noexcept;

    const char* m_Text;
};
