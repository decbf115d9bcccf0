#pragma once

// The arguments native code hands to a script method: a fixed block on the
// caller's stack, filled in call order, that allocates nothing except the
// script string of a text argument.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

enum ScriptingArgumentKind : int32_t
{
    kScriptingArgumentBoolean = 0,
    kScriptingArgumentInt = 1,
    kScriptingArgumentFloat = 2,
    kScriptingArgumentString = 3,
    kScriptingArgumentObject = 4,
    kScriptingArgumentStruct = 5,
    kScriptingArgumentArray = 6,
    kScriptingArgumentEnum = 7,
    kScriptingArgumentInt64 = 8,
    kScriptingArgumentIntPtr = 9,
};

class ScriptingArguments
{
public:
    static constexpr int kMaxArguments = 10;

    ScriptingArguments();
    ~ScriptingArguments();
    ScriptingArguments(const ScriptingArguments& other);
    ScriptingArguments& operator=(const ScriptingArguments& other);

    // Each add takes the next slot; an eleventh add is refused (false).
    bool AddBoolean(bool value);
    bool AddInt(int32_t value);
    bool AddFloat(float value);
    // A new script string of the UTF-8 text (null stays null).
    bool AddString(const char* utf8);
    bool AddObject(brisol::Object* object);
    // The pointer is passed as is: the method reads the record it points at.
    bool AddStruct(void* value);
    bool AddArray(brisol::Array* array);
    bool AddEnum(int32_t value);
    bool AddInt64(int64_t value);
    bool AddIntPtr(void* value);

    // Only the count may shrink (to fit a method with fewer parameters).
    void SetCount(int count);
    int GetCount() const { return m_Count; }
    ScriptingArgumentKind GetKind(int index) const
    {
        return static_cast<ScriptingArgumentKind>(m_Kinds[index]);
    }
    // What the runtime receives: one pointer per argument.
    void* const* GetArguments() const { return m_Arguments; }

private:
    // Script objects among the arguments are counted while the block holds
    // them, so the call cannot outlive a string made just for it.
    static bool HoldsReference(int32_t kind);
    bool AddValue(int32_t kind, const void* value, size_t size);
    bool AddReference(int32_t kind, brisol::Object* object);
    void ReleaseReferences();
    void CopyFrom(const ScriptingArguments& other);

    alignas(8) unsigned char m_Values[kMaxArguments][8];
    void* m_Arguments[kMaxArguments];
    int32_t m_Kinds[kMaxArguments];
    int32_t m_Count;
};
