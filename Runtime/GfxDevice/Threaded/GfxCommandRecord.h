#pragma once

#include "Runtime/GfxDevice/Threaded/GfxCommandGroup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandTable.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include <vector>

// Writes one command the way its table entry lays it out: the id, then each
// group in order with the entry's size, then the publication the entry asks
// for. A group that does not match the entry is reported.
class GfxCommandOut
{
public:
    GfxCommandOut(GfxCommandWriter& writer, uint32_t id);
    GfxCommandOut(const GfxCommandOut&) = delete;
    GfxCommandOut& operator=(const GfxCommandOut&) = delete;

    // The next fixed group (its size from the table), one more record of a
    // group reserved record by record, or a group of `count` records of the
    // entry's record size.
    GfxGroupWriter Group();
    GfxGroupWriter EachRecord();
    GfxGroupWriter Records(size_t count);
    void Data(const void* data, size_t length, bool byPointer);
    void String(const char* text);
    // Room for `bytes` of a sequence the command lays out itself.
    void* Variable(size_t bytes);
    // Publishes when the entry says so; true when every group matched.
    bool Finish();

    const GfxCommandSpec& Spec() const { return *m_Spec; }

private:
    const GfxPayloadGroup* NextGroup(bool (*accepts)(GfxGroupKind));

    GfxCommandWriter& m_Writer;
    const GfxCommandSpec* m_Spec;
    int m_Group = 0;
    bool m_Matched = true;
};

// Reads one command as GfxCommandOut wrote it. Begin takes the id; the
// caller reads the groups, calls the real device, then Finish releases the
// read position when the entry says so.
class GfxCommandIn
{
public:
    GfxCommandIn(GfxCommandReader& reader, std::vector<uint8_t>& scratch);

    // The entry of the id read, null for an id with no command.
    const GfxCommandSpec* Begin();
    // The id Begin read, whether or not a command has it.
    uint32_t Id() const { return m_Id; }
    GfxGroupReader Group();
    GfxGroupReader EachRecord();
    GfxGroupReader Records(size_t count);
    const void* Data(size_t length, bool byPointer);
    std::string_view String();
    const void* Variable(size_t bytes);
    void Finish();

private:
    const GfxPayloadGroup* NextGroup(bool (*accepts)(GfxGroupKind));

    GfxCommandReader& m_Reader;
    std::vector<uint8_t>& m_Scratch;
    uint32_t m_Id = 0;
    const GfxCommandSpec* m_Spec = nullptr;
    int m_Group = 0;
};
