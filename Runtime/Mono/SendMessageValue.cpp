/*
 * Implements the owned strings and value trees of native messages, and turns such a tree into
 * script objects. Copying and freeing a tree use an explicit work list in place of recursion,
 * while the conversion recurses and is cut off at a fixed depth.
 */
#include "Runtime/Mono/SendMessageValue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Mono/CommonScriptingClasses.h"

#include <cstring>
#include <utility>
#include <vector>

CountedString::CountedString(const char* text, int32_t length)
{
    if (text == nullptr)
        return;
    if (length < 0)
        length = static_cast<int32_t>(std::strlen(text));
    Assign(text, length);
}

CountedString::CountedString(const CountedString& other)
{
    Assign(other.m_Buffer, other.m_Length);
}

// The source is left with length 0 and no buffer, so its destructor frees nothing.
CountedString::CountedString(CountedString&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Buffer(std::exchange(other.m_Buffer, nullptr))
{
}

CountedString::~CountedString()
{
    Free();
}

CountedString& CountedString::operator=(const CountedString& other)
{
    if (this != &other)
    {
        // A copy of the other's bytes is made before the old buffer goes, so
        // assigning a string to itself through a second handle stays whole.
        CountedString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CountedString& CountedString::operator=(CountedString&& other) noexcept
{
    // Without this check a self-move would free the buffer and then keep nothing.
    if (this != &other)
    {
        Free();
        m_Length = std::exchange(other.m_Length, 0);
        m_Buffer = std::exchange(other.m_Buffer, nullptr);
    }
    return *this;
}

// Overwrites the buffer pointer without freeing it, so it may be called only on a string that has
// none, as the constructors do. Null text or a length of 0 or less leaves the string empty.
void CountedString::Assign(const char* text, int32_t length)
{
    if (text == nullptr || length <= 0)
        return;
    // One byte more than the length, for the terminating zero: "abc" takes 4 bytes.
    m_Buffer = static_cast<char*>(ORVEX_MALLOC(kMemScriptingNativeRuntime, static_cast<size_t>(length) + 1));
    std::memcpy(m_Buffer, text, static_cast<size_t>(length));
    m_Buffer[length] = '\0';
    m_Length = length;
}

void CountedString::Free()
{
    if (m_Buffer != nullptr)
        ORVEX_FREE(kMemScriptingNativeRuntime, m_Buffer);
    m_Buffer = nullptr;
    m_Length = 0;
}

SendMessageValue::SendMessageValue(const SendMessageValue& other)
{
    CopyFrom(other);
}

SendMessageValue::~SendMessageValue()
{
    FreeNested();
}

SendMessageValue& SendMessageValue::operator=(const SendMessageValue& other)
{
    if (this != &other)
    {
        // The full copy exists before anything of this value is freed, so `other` may lie inside
        // this value's own tree.
        SendMessageValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SendMessageValue& SendMessageValue::operator=(SendMessageValue&& other) noexcept
{
    if (this != &other)
    {
        // Taken first: `other` may be one of the values this one nests.
        SendMessageValue taken(std::move(other));
        FreeNested();
        kind = taken.kind;
        integer = taken.integer;
        floatValue = taken.floatValue;
        string = std::move(taken.string);
        array = std::move(taken.array);
    }
    return *this;
}

// Each entry pairs a source node with its destination. A node's own fields are copied when it is
// popped, and its children are queued for later, so the call stack doesn't grow with the depth of
// the tree.
void SendMessageValue::CopyFrom(const SendMessageValue& other)
{
    std::vector<std::pair<const SendMessageValue*, SendMessageValue*>> pending{{&other, this}};
    while (!pending.empty())
    {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->kind = from->kind;
        to->integer = from->integer;
        to->floatValue = from->floatValue;
        to->string = from->string;
        // Sized once, so the addresses queued below stay valid.
        to->array.resize_with_value(from->array.size());
        for (size_t index = 0; index < from->array.size(); ++index)
            pending.emplace_back(&from->array[index], &to->array[index]);
    }
}

// Flattens the tree before destroying it. For an array holding an array of two integers, the inner
// array is popped, its two integers join the list, and each node then dies childless. Plain member
// destruction would recurse once per level instead.
void SendMessageValue::FreeNested()
{
    if (array.empty())
        return;
    dynamic_array<SendMessageValue> pending = std::move(array);
    while (!pending.empty())
    {
        SendMessageValue last = std::move(pending.back());
        pending.pop_back();
        // Its children join the list, so `last` dies without nested values.
        for (SendMessageValue& child : last.array)
            pending.push_back(std::move(child));
        // Destroys the emptied children now, so the destructor of `last` returns at its first
        // check.
        last.array.clear();
    }
}

namespace
{
// How deep the conversion now is; conversions run on the main thread only.
int g_ConversionDepth = 0;
// The outermost value counts as level 1, so level 10 still converts and a value at level 11
// becomes null.
constexpr int kMaximumConversionDepth = 10;

// Counts a level for the lifetime of one conversion call, so each return path, including the early
// ones, counts it down again.
class ConversionLevel
{
public:
    ConversionLevel() { ++g_ConversionDepth; }
    ~ConversionLevel() { --g_ConversionDepth; }
    ConversionLevel(const ConversionLevel&) = delete;
    ConversionLevel& operator=(const ConversionLevel&) = delete;
};
} // namespace

ScriptingObjectRef ConvertSendMessageValue(const SendMessageValue& value)
{
    ConversionLevel level;
    if (g_ConversionDepth > kMaximumConversionDepth)
        return nullptr;
    const CommonScriptingClasses& classes = GetCommonScriptingClasses();
    switch (value.kind)
    {
    case kSendMessageInteger:
        return ScriptingObjectBox(classes.int32, &value.integer);
    case kSendMessageFloat:
        return ScriptingObjectBox(classes.floatSingle, &value.floatValue);
    case kSendMessageString:
        // Passes the counted length, so zero bytes inside the string don't cut it short.
        return ScriptingObjectRef(ScriptingStringNew(value.string.c_str(), value.string.View().size()));
    case kSendMessageArray:
    {
        ScriptingArrayRef result = ScriptingArrayNew(classes.systemObject, value.array.size());
        if (result.Get() == nullptr)
            return nullptr;
        // An element that converts to null still takes its place, so indices match those of the
        // native array.
        for (size_t index = 0; index < value.array.size(); ++index)
            result->SetObject(index, ConvertSendMessageValue(value.array[index]).Get());
        return ScriptingObjectRef(result);
    }
    default:
        return nullptr;
    }
}
