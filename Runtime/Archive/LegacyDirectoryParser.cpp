#include "Runtime/Archive/LegacyDirectoryParser.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// An entry takes at least its NUL and two 32-bit numbers.
constexpr uint64_t kMinEntryBytes = 1 + 4 + 4;

void AppendBytes(dynamic_array<uint8_t>& to, const uint8_t* bytes, size_t count)
{
    const size_t at = to.size();
    to.resize_with_value(at + count, 0, kResizeDouble);
    std::memcpy(to.data() + at, bytes, count);
}

// Legacy entries name serialized files by their extension.
uint32_t LegacyNodeFlags(std::string_view path)
{
    const std::string extension = GetPathNameExtension(GetLastPathNameComponent(path));
    const bool serialized = extension.empty() || extension == "assets" || extension == "sharedAssets";
    return serialized ? uint32_t(kNodeSerializedFile) : 0u;
}

uint32_t BigEndianU32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}
} // namespace

LegacyDirectoryParser::LegacyDirectoryParser(uint64_t streamSize)
    : m_StreamSize(streamSize), m_Result(kArchiveReadIncomplete)
{
}

bool LegacyDirectoryParser::Collect(const uint8_t*& at, const uint8_t* end, size_t size)
{
    const size_t take = std::min<size_t>(size - m_Field.size(), static_cast<size_t>(end - at));
    AppendBytes(m_Field, at, take);
    at += take;
    return m_Field.size() == size;
}

bool LegacyDirectoryParser::CollectPath(const uint8_t*& at, const uint8_t* end)
{
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
    const uint8_t* stop = nul != nullptr ? nul : end;
    AppendBytes(m_Field, at, static_cast<size_t>(stop - at));
    at = nul != nullptr ? nul + 1 : end;
    if (m_Field.size() > kMaxArchiveTextLength)
        m_Result = kArchiveReadUnsupported;
    return nul != nullptr;
}

void LegacyDirectoryParser::FinishEntry()
{
    ArchiveNode& node = m_Nodes.back();
    node.offset = BigEndianU32(m_Field.data());
    node.size = BigEndianU32(m_Field.data() + 4);
    node.flags = LegacyNodeFlags(std::string_view(node.path.c_str(), node.path.size()));
    if (--m_Remaining == 0)
        m_Result = kArchiveReadOk;
}

int LegacyDirectoryParser::Feed(const uint8_t* bytes, uint64_t count, uint64_t* used)
{
    const uint8_t* at = bytes;
    const uint8_t* end = bytes + count;
    while (m_Result == kArchiveReadIncomplete && at != end)
    {
        switch (m_Next)
        {
        case Field::kCount:
            if (!Collect(at, end, 4))
                break;
            m_Remaining = BigEndianU32(m_Field.data());
            m_Field.clear();
            m_Next = Field::kPath;
            if (m_Remaining == 0)
                m_Result = kArchiveReadOk;
            else if (m_StreamSize < 4 || m_Remaining > (m_StreamSize - 4) / kMinEntryBytes)
                m_Result = kArchiveReadUnsupported;
            break;
        case Field::kPath:
            if (!CollectPath(at, end) || m_Result != kArchiveReadIncomplete)
                break;
            m_Nodes.emplace_back().path.assign(
                std::string_view(reinterpret_cast<const char*>(m_Field.data()), m_Field.size()));
            m_Field.clear();
            m_Next = Field::kOffsetAndSize;
            break;
        case Field::kOffsetAndSize:
            if (!Collect(at, end, 8))
                break;
            FinishEntry();
            m_Field.clear();
            m_Next = Field::kPath;
            break;
        }
    }
    if (used != nullptr)
        *used = static_cast<uint64_t>(at - bytes);
    return m_Result;
}
