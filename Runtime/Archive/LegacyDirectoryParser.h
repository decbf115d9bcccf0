#pragma once

#include "Runtime/Archive/ArchiveBlocksInfo.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Reads the entry list at the start of a legacy "OrvexWeb" or "OrvexRaw" data
// stream from bytes that arrive in pieces of any size: a big-endian entry
// count, then per entry its NUL-terminated path and its 32-bit offset and size.
//
// Each byte is looked at once. Between pieces only the unfinished field is
// kept, and the nodes grow with the entries actually read, never with the
// count the stream claims. A count that the stream cannot hold is refused at once.
class LegacyDirectoryParser
{
public:
    // `streamSize`: the length of the data stream the directory starts.
    explicit LegacyDirectoryParser(uint64_t streamSize);

    // kArchiveReadIncomplete while more bytes are needed; kArchiveReadOk once
    // the last entry is read (`used`, when given, then tells how many of these
    // bytes the directory took); kArchiveReadUnsupported for a directory that
    // can never be read. Once finished, further bytes change nothing.
    int Feed(const uint8_t* bytes, uint64_t count, uint64_t* used = nullptr);

    int GetResult() const { return m_Result; }
    dynamic_array<ArchiveNode>& GetNodes() { return m_Nodes; }

private:
    enum class Field
    {
        kCount,
        kPath,
        kOffsetAndSize,
    };

    // Takes bytes into m_Field until it holds `size`; true once it does.
    bool Collect(const uint8_t*& at, const uint8_t* end, size_t size);
    // Takes path bytes up to the NUL; true once the NUL was seen.
    bool CollectPath(const uint8_t*& at, const uint8_t* end);
    void FinishEntry();

    uint64_t m_StreamSize;
    Field m_Next = Field::kCount;
    uint32_t m_Remaining = 0;
    dynamic_array<uint8_t> m_Field{kMemFile};
    dynamic_array<ArchiveNode> m_Nodes{kMemFile};
    int m_Result;
};
