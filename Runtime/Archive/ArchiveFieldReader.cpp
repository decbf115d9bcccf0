#include "Runtime/Archive/ArchiveFieldReader.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <algorithm>
#include <cstring>

ArchiveFieldReader::ArchiveFieldReader(FileAccessor& file)
    : m_File(file), m_Start(file.Position()), m_FileSize(file.Size())
{
}

bool ArchiveFieldReader::Refill()
{
    const size_t kept = m_WindowEnd - m_WindowBegin;
    std::memmove(m_Window, m_Window + m_WindowBegin, kept);
    m_WindowBegin = 0;
    m_WindowEnd = kept;
    uint64_t bytesRead = 0;
    if (!m_File.Read(kWindowSize - kept, m_Window + kept, &bytesRead) || bytesRead == 0)
        return false;
    m_WindowEnd += static_cast<size_t>(bytesRead);
    return true;
}

bool ArchiveFieldReader::ReadBytes(void* destination, size_t count)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    while (count > 0)
    {
        if (m_WindowBegin == m_WindowEnd && !Refill())
            return false;
        const size_t piece = std::min(count, m_WindowEnd - m_WindowBegin);
        std::memcpy(out, m_Window + m_WindowBegin, piece);
        m_WindowBegin += piece;
        m_Consumed += piece;
        out += piece;
        count -= piece;
    }
    return true;
}

bool ArchiveFieldReader::Skip(uint64_t count)
{
    while (count > 0)
    {
        if (m_WindowBegin == m_WindowEnd && !Refill())
            return false;
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, m_WindowEnd - m_WindowBegin));
        m_WindowBegin += piece;
        m_Consumed += piece;
        count -= piece;
    }
    return true;
}

bool ArchiveFieldReader::ReadU16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadBytes(bytes, sizeof(bytes)))
        return false;
    value = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    return true;
}

bool ArchiveFieldReader::ReadU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadBytes(bytes, sizeof(bytes)))
        return false;
    value = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    return true;
}

bool ArchiveFieldReader::ReadU64(uint64_t& value)
{
    uint32_t high = 0;
    uint32_t low = 0;
    if (!ReadU32(high) || !ReadU32(low))
        return false;
    value = (uint64_t(high) << 32) | low;
    return true;
}

int ArchiveFieldReader::ReadText(EngineString& text)
{
    text.clear();
    for (;;)
    {
        if (m_WindowBegin == m_WindowEnd && !Refill())
            return kArchiveReadIncomplete;
        const uint8_t* begin = m_Window + m_WindowBegin;
        const size_t available = m_WindowEnd - m_WindowBegin;
        const void* nul = std::memchr(begin, 0, available);
        const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - begin) : available;
        if (text.size() + length > kMaxArchiveTextLength)
            return kArchiveReadUnsupported;
        text.append(std::string_view(reinterpret_cast<const char*>(begin), length));
        const size_t consumed = nul ? length + 1 : length;
        m_WindowBegin += consumed;
        m_Consumed += consumed;
        if (nul)
            return kArchiveReadOk;
    }
}

uint64_t ArchiveFieldReader::GetRemaining() const
{
    const uint64_t position = GetPosition();
    return position < m_FileSize ? m_FileSize - position : 0;
}

bool ArchiveFieldReader::Finish()
{
    if (m_WindowBegin == m_WindowEnd && m_File.Position() == GetPosition())
        return true;
    return m_File.Seek(static_cast<int64_t>(GetPosition()), FileSeekOrigin::Begin);
}

void ArchiveFieldWriter::PutBytes(const void* source, size_t count)
{
    const size_t at = m_Bytes.size();
    m_Bytes.resize_with_value(at + count, 0, kResizeDouble);
    if (count > 0)
        std::memcpy(m_Bytes.data() + at, source, count);
}

void ArchiveFieldWriter::PutU16(uint16_t value)
{
    const uint8_t bytes[2] = {uint8_t(value >> 8), uint8_t(value)};
    PutBytes(bytes, sizeof(bytes));
}

void ArchiveFieldWriter::PutU32(uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                              uint8_t(value)};
    PutBytes(bytes, sizeof(bytes));
}

void ArchiveFieldWriter::PutU64(uint64_t value)
{
    PutU32(uint32_t(value >> 32));
    PutU32(uint32_t(value));
}

void ArchiveFieldWriter::PutText(const char* text, size_t length)
{
    PutBytes(text, length);
    const uint8_t nul = 0;
    PutBytes(&nul, 1);
}

bool ArchiveFieldWriter::WriteTo(FileAccessor& file) const
{
    if (m_Bytes.empty())
        return true;
    uint64_t written = 0;
    return file.Write(m_Bytes.size(), m_Bytes.data(), &written) && written == m_Bytes.size();
}
