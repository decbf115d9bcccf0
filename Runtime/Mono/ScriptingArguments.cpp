/*
 * Keeps a fixed block of call arguments in three parallel arrays: raw bytes, the pointer handed to
 * the runtime, and a kind. Plain values are copied into the block and their pointer aims at that
 * copy, while script objects are pointed at directly and retained. The kind decides which pointers
 * get released, so the arrays and the count have to change together. Copying has to re-aim the
 * value pointers and take new references.
 */
#include "Runtime/Mono/ScriptingArguments.h"

#include <cstring>

ScriptingArguments::ScriptingArguments()
{
    // Unused slots are zeroed too, because CopyFrom reads the pointers of all ten slots and not
    // just the counted ones.
    std::memset(m_Values, 0, sizeof(m_Values));
    std::memset(m_Arguments, 0, sizeof(m_Arguments));
    std::memset(m_Kinds, 0, sizeof(m_Kinds));
    m_Count = 0;
}

ScriptingArguments::~ScriptingArguments()
{
    ReleaseReferences();
}

ScriptingArguments::ScriptingArguments(const ScriptingArguments& other)
{
    CopyFrom(other);
}

ScriptingArguments& ScriptingArguments::operator=(const ScriptingArguments& other)
{
    if (this != &other)
    {
        // The temporary holds its own references while this block drops its old ones, so an object
        // found in both blocks cannot reach zero in between. Its count goes from 2 to 3, back to
        // 2, up to 3, and ends at 2 when the temporary is destroyed.
        ScriptingArguments copy(other);
        ReleaseReferences();
        CopyFrom(copy);
    }
    return *this;
}

void ScriptingArguments::CopyFrom(const ScriptingArguments& other)
{
    std::memcpy(m_Values, other.m_Values, sizeof(m_Values));
    std::memcpy(m_Kinds, other.m_Kinds, sizeof(m_Kinds));
    m_Count = other.m_Count;
    for (int index = 0; index < kMaxArguments; ++index)
    {
        // Value arguments point into the block that holds them.
        const bool pointsAtOwnSlot = other.m_Arguments[index] == other.m_Values[index];
        m_Arguments[index] = pointsAtOwnSlot ? m_Values[index] : other.m_Arguments[index];
        if (index < m_Count && HoldsReference(m_Kinds[index]) && m_Arguments[index] != nullptr)
            static_cast<brisol::Object*>(m_Arguments[index])->Retain();
    }
}

bool ScriptingArguments::HoldsReference(int32_t kind)
{
    return kind == kScriptingArgumentString || kind == kScriptingArgumentObject ||
           kind == kScriptingArgumentArray;
}

void ScriptingArguments::ReleaseReferences()
{
    for (int index = 0; index < m_Count; ++index)
    {
        if (HoldsReference(m_Kinds[index]) && m_Arguments[index] != nullptr)
            static_cast<brisol::Object*>(m_Arguments[index])->Release();
    }
}

// The size must be at most 8, the width of a slot; it is not checked here.
bool ScriptingArguments::AddValue(int32_t kind, const void* value, size_t size)
{
    if (m_Count >= kMaxArguments)
        return false;
    std::memcpy(m_Values[m_Count], value, size);
    m_Arguments[m_Count] = m_Values[m_Count];
    m_Kinds[m_Count] = kind;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddReference(int32_t kind, brisol::Object* object)
{
    if (m_Count >= kMaxArguments)
        return false;
    if (object != nullptr)
        object->Retain();
    m_Arguments[m_Count] = object;
    m_Kinds[m_Count] = kind;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddBoolean(bool value)
{
    return AddValue(kScriptingArgumentBoolean, &value, sizeof(value));
}

bool ScriptingArguments::AddInt(int32_t value)
{
    return AddValue(kScriptingArgumentInt, &value, sizeof(value));
}

bool ScriptingArguments::AddFloat(float value)
{
    return AddValue(kScriptingArgumentFloat, &value, sizeof(value));
}

bool ScriptingArguments::AddString(const char* utf8)
{
    // Tested before the string is made, so a refused add allocates nothing.
    if (m_Count >= kMaxArguments)
        return false;
    ScriptingStringRef string = ScriptingStringNew(utf8);
    return AddReference(kScriptingArgumentString, string.Get());
}

bool ScriptingArguments::AddObject(brisol::Object* object)
{
    return AddReference(kScriptingArgumentObject, object);
}

bool ScriptingArguments::AddStruct(void* value)
{
    if (m_Count >= kMaxArguments)
        return false;
    // Neither copied nor retained: the record must stay alive until the call is over, and copies
    // of this block share it.
    m_Arguments[m_Count] = value;
    m_Kinds[m_Count] = kScriptingArgumentStruct;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddArray(brisol::Array* array)
{
    return AddReference(kScriptingArgumentArray, array);
}

bool ScriptingArguments::AddEnum(int32_t value)
{
    return AddValue(kScriptingArgumentEnum, &value, sizeof(value));
}

bool ScriptingArguments::AddInt64(int64_t value)
{
    return AddValue(kScriptingArgumentInt64, &value, sizeof(value));
}

bool ScriptingArguments::AddIntPtr(void* value)
{
    const brisol::IntPtr pointer{value};
    return AddValue(kScriptingArgumentIntPtr, &pointer, sizeof(pointer));
}

void ScriptingArguments::SetCount(int count)
{
    // Only shrinking has an effect: with 5 arguments, a count of 3 drops indexes 3 and 4, while 5,
    // 7 or -1 changes nothing.
    if (count < 0 || count >= m_Count)
        return;
    // Arguments cut off are no longer passed, so the block lets go of them.
    for (int index = count; index < m_Count; ++index)
    {
        if (HoldsReference(m_Kinds[index]) && m_Arguments[index] != nullptr)
            static_cast<brisol::Object*>(m_Arguments[index])->Release();
        m_Arguments[index] = nullptr;
    }
    m_Count = count;
}
