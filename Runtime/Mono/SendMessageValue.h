#pragma once

// The records a native message carries across threads: a counted string and
// a value (integer, float, string or an array of values) owned by the record
// itself, so a message outlives the buffers its poster passed in.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string_view>

// A byte length and its own zero-terminated copy of the bytes; an empty
// string has no buffer.
class CountedString
{
public:
    CountedString() = default;
    // A length of -1 measures up to the first zero byte; null text is empty.
    CountedString(const char* text, int32_t length = -1);
    CountedString(const CountedString& other);
    CountedString(CountedString&& other) noexcept;
    ~CountedString();
    CountedString& operator=(const CountedString& other);
    CountedString& operator=(CountedString&& other) noexcept;

    int32_t GetLength() const { return m_Length; }
    // Null when the string has no buffer.
    const char* GetBuffer() const { return m_Buffer; }
    // The text, or "" without a buffer (never null).
    const char* c_str() const { return m_Buffer != nullptr ? m_Buffer : ""; }
    std::string_view View() const { return {c_str(), static_cast<size_t>(m_Length)}; }

private:
    void Assign(const char* text, int32_t length);
    void Free();

    int32_t m_Length = 0;
    char* m_Buffer = nullptr;
};

enum SendMessageValueKind : int32_t
{
    kSendMessageInteger = 2,
    kSendMessageFloat = 3,
    kSendMessageString = 4,
    kSendMessageArray = 5,
};

// Copying copies the whole nested tree and destroying frees it; both walk the
// tree with a list of their own, so any depth fits.
struct SendMessageValue
{
    SendMessageValue() = default;
    SendMessageValue(const SendMessageValue& other);
    SendMessageValue(SendMessageValue&& other) noexcept = default;
    ~SendMessageValue();
    SendMessageValue& operator=(const SendMessageValue& other);
    SendMessageValue& operator=(SendMessageValue&& other) noexcept;

    // Any kind outside SendMessageValueKind converts to null.
    int32_t kind = 0;
    int32_t integer = 0;
    float floatValue = 0.0f;
    CountedString string;
    // The nested values of kind 5; their count is the array's size.
    dynamic_array<SendMessageValue> array{kMemScriptingNativeRuntime};

private:
    void CopyFrom(const SendMessageValue& other);
    void FreeNested();
};

// The value as a script object: System.Int32, System.Single, a string or an
// object[] of the nested values. Values nested deeper than ten levels, and
// unknown kinds, become null. Main thread only.
ScriptingObjectRef ConvertSendMessageValue(const SendMessageValue& value);
