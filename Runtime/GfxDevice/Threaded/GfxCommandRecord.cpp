/*
 * Writes and reads commands group by group, checked against the table entry found by the id. Both
 * classes keep an index into the entry's groups and share Advance, which decides from the kind
 * asked for whether to repeat, skip or step on, so writer and reader follow the same path. A
 * caller asks for the groups in table order and then calls Finish. On a mismatch the writer
 * reports it, while the reader hands out an empty result without a report.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"

#include "Runtime/Logging/LogAssert.h"

namespace
{
bool IsFixed(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kFixed || kind == GfxGroupKind::kFixedIfFlag;
}
bool IsRecords(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kRecords;
}
bool IsEachRecord(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kEachRecord;
}
bool IsData(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kData || kind == GfxGroupKind::kDataIfFlag || kind == GfxGroupKind::kStream;
}
bool IsString(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kString;
}
bool IsVariable(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kVariable;
}

void ReportMismatch()
{
    ReportLogMessage("Threaded device command does not match its table entry", 0, "", 0, kLogModeError);
}

// Groups a command leaves out when a flag or a count of 0 says so.
bool MayBeAbsent(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kFixedIfFlag || kind == GfxGroupKind::kDataIfFlag ||
           kind == GfxGroupKind::kEachRecord || kind == GfxGroupKind::kVariable;
}

// A group repeated per record, and a sequence of the command's own, stay the
// current group until the command moves on to another kind.
bool Repeats(GfxGroupKind kind)
{
    return kind == GfxGroupKind::kEachRecord || kind == GfxGroupKind::kVariable;
}

// A repeating group stays the current group while the command asks for more
// of it; a command asking for anything else moves past it, also past a
// per-record group that held no record at all.
const GfxPayloadGroup* Advance(const GfxCommandSpec& spec, int& index, bool (*accepts)(GfxGroupKind))
{
    const bool wantsEachRecord = accepts(GfxGroupKind::kEachRecord);
    // `index` names the next group, so the current one is at index - 1. In DrawBuffers the first
    // EachRecord call takes group 1 and leaves index at 2; the second call finds group 1 again
    // here.
    if (index > 0 && Repeats(spec.groups[index - 1].kind) && accepts(spec.groups[index - 1].kind))
        return &spec.groups[index - 1];
    // When DrawBuffers has no per-record entries, Records arrives with index 1, steps over
    // kEachRecord to 2 and takes the ranges there. Only kEachRecord is skipped this way: a
    // kVariable group with another after it must be asked for at least once.
    if (!wantsEachRecord && index < spec.groupCount && spec.groups[index].kind == GfxGroupKind::kEachRecord)
        ++index;
    if (index >= spec.groupCount || !accepts(spec.groups[index].kind))
        return nullptr;
    return &spec.groups[index++];
}
} // namespace

GfxCommandOut::GfxCommandOut(GfxCommandWriter& writer, uint32_t id)
    : m_Writer(writer), m_Spec(FindGfxCommand(id))
{
    m_Writer.Write(id);
    if (m_Spec != nullptr && m_Spec->Has(kGfxCommandOneOff))
        m_Writer.NoteOneOff();
}

const GfxPayloadGroup* GfxCommandOut::NextGroup(bool (*accepts)(GfxGroupKind))
{
    const GfxPayloadGroup* group = m_Spec != nullptr ? Advance(*m_Spec, m_Group, accepts) : nullptr;
    // m_Matched limits this to one report per command, however many groups fail after the first.
    if (group == nullptr && m_Matched)
    {
        m_Matched = false;
        ReportMismatch();
    }
    return group;
}

GfxGroupWriter GfxCommandOut::Group()
{
    const GfxPayloadGroup* group = NextGroup(IsFixed);
    const size_t size = group != nullptr ? group->bytes : 0;
    // A mismatch gives a writer with no place and size 0, so the caller's Put calls leave the
    // stream untouched.
    return GfxGroupWriter(size != 0 ? m_Writer.Reserve(size) : nullptr, size);
}

GfxGroupWriter GfxCommandOut::EachRecord()
{
    const GfxPayloadGroup* group = NextGroup(IsEachRecord);
    const size_t size = group != nullptr ? group->bytes : 0;
    return GfxGroupWriter(size != 0 ? m_Writer.Reserve(size) : nullptr, size);
}

GfxGroupWriter GfxCommandOut::Records(size_t count)
{
    const GfxPayloadGroup* group = NextGroup(IsRecords);
    // A count of 0 moves past the group and reserves nothing. Records(0) must still be called,
    // because Finish does not accept a kRecords group left out.
    const size_t size = group != nullptr ? group->bytes * count : 0;
    return GfxGroupWriter(size != 0 ? m_Writer.Reserve(size) : nullptr, size);
}

void* GfxCommandOut::Variable(size_t bytes)
{
    return NextGroup(IsVariable) != nullptr ? m_Writer.Reserve(gfx_command_stream::RoundToWords(bytes))
                                            : nullptr;
}

void GfxCommandOut::Data(const void* data, size_t length, bool byPointer)
{
    if (NextGroup(IsData) != nullptr)
        m_Writer.WriteDataBlock(data, length, byPointer);
}

void GfxCommandOut::String(const char* text)
{
    if (NextGroup(IsString) != nullptr)
        m_Writer.WriteString(text);
}

bool GfxCommandOut::Finish()
{
    bool complete = m_Spec != nullptr;
    // Groups from m_Group on were never asked for. An id without an entry counts as incomplete
    // even when the caller asked for no group.
    for (int i = m_Group; complete && i < m_Spec->groupCount; ++i)
        complete = MayBeAbsent(m_Spec->groups[i].kind);
    if (!complete && m_Matched)
    {
        m_Matched = false;
        ReportMismatch();
    }
    // This runs after a mismatch too; the id is already in the stream by then.
    if (m_Spec != nullptr && m_Spec->Has(kGfxCommandPublishes))
        m_Writer.Publish();
    return m_Matched;
}

GfxCommandIn::GfxCommandIn(GfxCommandReader& reader, std::vector<uint8_t>& scratch)
    : m_Reader(reader), m_Scratch(scratch)
{
}

const GfxCommandSpec* GfxCommandIn::Begin()
{
    // One GfxCommandIn reads command after command, so the group index starts again here.
    m_Group = 0;
    m_Id = m_Reader.Read<uint32_t>();
    m_Spec = FindGfxCommand(m_Id);
    return m_Spec;
}

const GfxPayloadGroup* GfxCommandIn::NextGroup(bool (*accepts)(GfxGroupKind))
{
    return m_Spec != nullptr ? Advance(*m_Spec, m_Group, accepts) : nullptr;
}

GfxGroupReader GfxCommandIn::Group()
{
    const GfxPayloadGroup* group = NextGroup(IsFixed);
    const size_t size = group != nullptr ? group->bytes : 0;
    return GfxGroupReader(size != 0 ? m_Reader.Reserve(size) : nullptr, size);
}

GfxGroupReader GfxCommandIn::EachRecord()
{
    const GfxPayloadGroup* group = NextGroup(IsEachRecord);
    const size_t size = group != nullptr ? group->bytes : 0;
    return GfxGroupReader(size != 0 ? m_Reader.Reserve(size) : nullptr, size);
}

GfxGroupReader GfxCommandIn::Records(size_t count)
{
    const GfxPayloadGroup* group = NextGroup(IsRecords);
    const size_t size = group != nullptr ? group->bytes * count : 0;
    return GfxGroupReader(size != 0 ? m_Reader.Reserve(size) : nullptr, size);
}

const void* GfxCommandIn::Variable(size_t bytes)
{
    return NextGroup(IsVariable) != nullptr ? m_Reader.Reserve(gfx_command_stream::RoundToWords(bytes))
                                            : nullptr;
}

const void* GfxCommandIn::Data(size_t length, bool byPointer)
{
    // A chunked block is gathered in the shared scratch vector, so the next one overwrites it: use
    // the data before reading another.
    return NextGroup(IsData) != nullptr ? m_Reader.ReadDataBlock(length, byPointer, m_Scratch) : nullptr;
}

std::string_view GfxCommandIn::String()
{
    return NextGroup(IsString) != nullptr ? m_Reader.ReadString() : std::string_view();
}

void GfxCommandIn::Finish()
{
    // Call this after the device has used the group's bytes, since Release lets the writer reuse
    // them. Without the flag they stay held until a later release.
    if (m_Spec != nullptr && m_Spec->Has(kGfxCommandReleases))
        m_Reader.Release();
}
