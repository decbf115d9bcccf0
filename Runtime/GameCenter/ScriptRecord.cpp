/*
 * Writes native values into script value types whose class and fields are looked up by name at run
 * time. A writer works on a bare value, which is either an array element or the buffer of a
 * ScriptRecord, and FieldAddress is the one place that locates a field. A missing class or field
 * makes a write do nothing, so callers need no checks of their own.
 */
#include "Runtime/GameCenter/ScriptRecord.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/String.h"
#include "platform/foundation/WellFormedUtf8.h"

#include <cstring>

namespace
{
constexpr char kRecordNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";
} // namespace

const brisol::Class* GameCenterRecordClass(const char* name)
{
    return brisol::FindClassInAnyImage(kRecordNamespace, name);
}

void* ScriptRecordWriter::FieldAddress(const char* field) const
{
    if (m_Class == nullptr || m_Value == nullptr)
        return nullptr;
    const brisol::Field* found = m_Class->FindField(field);
    if (found == nullptr)
        return nullptr;
    // Field offsets count from the start of the boxed object, while m_Value has no box header, so
    // the header's size is taken off.
    return static_cast<char*>(m_Value) + found->offset - brisol::kBoxedValueOffset;
}

void ScriptRecordWriter::SetString(const char* field, const std::optional<std::string>& text)
{
    brisol::Ref<brisol::String> string;
    if (text && foundation::IsWellFormedUtf8(*text))
        string = brisol::NewStringFromUTF8(text->data(), text->size());
    // Runs without text too, so an earlier string in the field is replaced by null.
    SetObject(field, string.Get());
}

void ScriptRecordWriter::SetObject(const char* field, brisol::Object* object)
{
    // Assigned as a Ref, not as raw bytes, so the reference that was in the field is replaced
    // properly.
    if (void* address = FieldAddress(field))
        *static_cast<brisol::Ref<brisol::Object>*>(address) = brisol::Ref<brisol::Object>(object);
}

void ScriptRecordWriter::SetInt(const char* field, int32_t number)
{
    if (void* address = FieldAddress(field))
        std::memcpy(address, &number, sizeof number);
}

void ScriptRecordWriter::SetDouble(const char* field, double number)
{
    if (void* address = FieldAddress(field))
        std::memcpy(address, &number, sizeof number);
}

ScriptRecord::ScriptRecord(const char* className) : m_Class(GameCenterRecordClass(className))
{
    if (m_Class == nullptr)
        return;
    // Rounds the size up to whole 8-byte words and adds one: 20 bytes take 3 + 1 = 4 words. The
    // extra word keeps the buffer from being empty.
    m_Bytes.assign((m_Class->GetValueSize() + sizeof(uint64_t) - 1) / sizeof(uint64_t) + 1, 0);
    brisol::ConstructValue(m_Class, m_Bytes.data());
}

ScriptRecord::~ScriptRecord()
{
    // Without a class the constructor built no value, so there is none to destroy.
    if (m_Class != nullptr)
        brisol::DestroyValue(m_Class, m_Bytes.data());
}

ScriptingArrayRef NewRecordArray(const char* className, size_t count)
{
    const brisol::Class* klass = GameCenterRecordClass(className);
    if (klass == nullptr)
        return nullptr;
    return brisol::NewArray(klass, count);
}

ScriptRecordWriter RecordElement(brisol::Array& array, size_t index)
{
    return {array.GetElementClass(), array.GetElementAddress(index)};
}
