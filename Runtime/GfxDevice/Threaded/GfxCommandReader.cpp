/*
 * Reserves spans in the order the writer did and returns pointers into the stream's buffer, or
 * into `scratch` for a chunked block. ChooseBlockWay picks the route, so length and flag must be
 * those the writer used.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandBlockRule.h"
#include "Runtime/Jobs/BlockingRingStream.h"

using namespace gfx_command_stream;

const void* GfxCommandReader::Reserve(size_t bytes)
{
    size_t position = m_Stream->GetReadPosition();
    size_t end = position + bytes;
    if (!m_Stream->GetReadSpace(position, end))
        return nullptr;
    return static_cast<const uint8_t*>(m_Stream->GetBuffer()) + position;
}

void GfxCommandReader::Release()
{
    m_Stream->ReleaseReadData();
}

const void* GfxCommandReader::ReadDataBlock(size_t length, bool byPointer, std::vector<uint8_t>& scratch)
{
    switch (ChooseBlockWay(*m_Stream, length, byPointer))
    {
    case GfxBlockWay::kByPointer:
    {
        const void* data = ReadRef<const void>();
        Release();
        return data;
    }
    case GfxBlockWay::kInline:
        // What came before the block, its command's head included, is given back first, so earlier
        // pointers from Reserve must no longer be used.
        Release();
        return Reserve(RoundToWords(length));
    case GfxBlockWay::kStreamed:
        scratch.resize(length);
        if (!m_Stream->ReadStreamingData(scratch.data(), length, kChunkAlignment, kChunkSize))
            return nullptr;
        return scratch.data();
    case GfxBlockWay::kRefused:
        return nullptr;
    }
    return nullptr;
}

std::string_view GfxCommandReader::ReadString()
{
    const uint32_t length = Read<uint32_t>();
    const char* text = static_cast<const char*>(Reserve(RoundToWords(length)));
    // The length counts the terminator: "abc" arrives as 4 and yields a view of 3. The test for 0
    // must come before text[length - 1], which would otherwise index far outside.
    if (text == nullptr || length == 0 || text[length - 1] != '\0')
        return {};
    return std::string_view(text, length - 1);
}
