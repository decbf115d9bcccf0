/*
 * Copies command words, strings and data blocks into the current stream, a ring or a growable
 * buffer. Each piece gets its own reservation and is filled in place; the reader may see it only
 * after Publish. WriteDataBlock publishes by itself, WriteString leaves that to its caller.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandBlockRule.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Logging/LogAssert.h"

using namespace gfx_command_stream;

void* GfxCommandWriter::Reserve(size_t bytes)
{
    size_t position = m_Stream->GetWritePosition();
    size_t end = position + bytes;
    if (!m_Stream->GetWriteSpace(position, end))
        return nullptr;
    // GetWriteSpace may have moved `position` to the ring's start, so the address is formed only
    // now.
    return static_cast<uint8_t*>(m_Stream->GetBuffer()) + position;
}

void GfxCommandWriter::Publish()
{
    m_Stream->SubmitWrite();
}

bool GfxCommandWriter::IsRecording() const
{
    return m_Stream->GetMode() == kRingStreamGrowable;
}

void GfxCommandWriter::WriteDataBlock(const void* data, size_t length, bool byPointer)
{
    switch (ChooseBlockWay(*m_Stream, length, byPointer))
    {
    case GfxBlockWay::kByPointer:
        WriteRef(data);
        break;
    case GfxBlockWay::kInline:
        // The reader gives its position back before it reserves the block:
        // what came before must be there for it to get past.
        Publish();
        if (void* place = Reserve(RoundToWords(length)))
        {
            memcpy(place, data, length);
            // The padding is cleared so that no old stream bytes reach the reader.
            memset(static_cast<uint8_t*>(place) + length, 0, RoundToWords(length) - length);
        }
        break;
    case GfxBlockWay::kStreamed:
        m_Stream->WriteStreamingData(data, length, kChunkAlignment, kChunkSize);
        break;
    case GfxBlockWay::kRefused:
        ReportLogMessage("Gfx command data block is too long to record", 0, "", 0, kLogModeError);
        break;
    }
    Publish();
}

void GfxCommandWriter::WriteString(const char* text)
{
    // Counts the terminator: "abcd" gives 5, so 8 bytes are reserved and the last 3 are zeroed.
    const uint32_t length = uint32_t(strlen(text) + 1);
    Write(length);
    if (void* place = Reserve(RoundToWords(length)))
    {
        memcpy(place, text, length);
        memset(static_cast<uint8_t*>(place) + length, 0, RoundToWords(length) - length);
    }
}
