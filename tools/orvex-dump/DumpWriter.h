#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The two output forms of orvex-dump behind one interface: indented text or
// one JSON document. Output is written as it is produced, so memory does not
// grow with the size of the dumped objects.
//
// Keys name members of the enclosing object; inside a list they are null.
class DumpWriter
{
public:
    virtual ~DumpWriter() = default;

    virtual void BeginObject(const char* key) = 0;
    virtual void EndObject() = 0;
    virtual void BeginList(const char* key) = 0;
    virtual void EndList() = 0;
    virtual void Number(const char* key, const std::string& digits) = 0;
    virtual void Text(const char* key, const std::string& text) = 0;

    // A stored field: its name, type and value (digits, or text when quoted).
    virtual void FieldValue(const std::string& name, const std::string& type, const std::string& value,
                            bool quoted) = 0;
    // A reference field: (file id, path id).
    virtual void FieldReference(const std::string& name, const std::string& type, int32_t fileID,
                                int64_t pathID) = 0;
    // A field with fields of its own, or an array (count >= 0) whose elements follow.
    virtual void BeginField(const std::string& name, const std::string& type, int64_t count) = 0;
    virtual void EndField() = 0;

    virtual void Finish() = 0;
};

std::unique_ptr<DumpWriter> MakeTextDumpWriter(FILE* out);
std::unique_ptr<DumpWriter> MakeJsonDumpWriter(FILE* out);

inline std::string Digits(int64_t value)
{
    return std::to_string(value);
}
