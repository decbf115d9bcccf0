#pragma once
// A record of a script value type, found by name, written field by field
// through the class's own field table: script references are as wide as a
// native pointer, so no fixed offsets are assumed. A field the class lacks
// is left out.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The value-type class of the game-centre script records (null when no
// script library has it).
const brisol::Class* GameCenterRecordClass(const char* name);

// Writes fields of one bare value at `value` (constructed already).
class ScriptRecordWriter
{
public:
    ScriptRecordWriter(const brisol::Class* klass, void* value) : m_Class(klass), m_Value(value) {}

    // Null for no text or one without a UTF-8 form.
    void SetString(const char* field, const std::optional<std::string>& text);
    void SetObject(const char* field, brisol::Object* object);
    void SetInt(const char* field, int32_t number);
    void SetDouble(const char* field, double number);

private:
    void* FieldAddress(const char* field) const;

    const brisol::Class* m_Class;
    void* m_Value;
};

// One record in a native buffer, passed to script code by address.
class ScriptRecord
{
public:
    explicit ScriptRecord(const char* className);
    ~ScriptRecord();
    ScriptRecord(const ScriptRecord&) = delete;
    ScriptRecord& operator=(const ScriptRecord&) = delete;

    bool Valid() const { return m_Class != nullptr; }
    void* Address() { return m_Bytes.data(); }
    ScriptRecordWriter Writer() { return {m_Class, Address()}; }

private:
    const brisol::Class* m_Class;
    std::vector<uint64_t> m_Bytes;
};

// A new script array of `count` records of the class (null without it),
// and a writer for element `index`.
ScriptingArrayRef NewRecordArray(const char* className, size_t count);
ScriptRecordWriter RecordElement(brisol::Array& array, size_t index);
