#pragma once

#include "Runtime/GfxDevice/Threaded/GfxCommandStreamLayout.h"

#include <cstring>
#include <type_traits>
#include <utility>

class BlockingRingStream;

// Appends command records to a ring (the main stream) or to a growable
// buffer (a display list being recorded). Values are copied in with memcpy:
// a record starts at any 4-aligned offset, so an address inside it may sit
// at an offset no 8-byte load may use.
class GfxCommandWriter
{
public:
    explicit GfxCommandWriter(BlockingRingStream& stream) : m_Stream(&stream) {}

    // Writes into another stream from now on: a recording's, then the main
    // one again.
    void SetStream(BlockingRingStream& stream) { m_Stream = &stream; }
    BlockingRingStream& GetStream() const { return *m_Stream; }

    // Room for `bytes` (a multiple of 4), placed at the ring's start when it
    // does not fit before the end. Null when the stream refuses (reported).
    void* Reserve(size_t bytes);
    template <typename T>
    void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (void* place = Reserve(gfx_command_stream::RoundToWords(sizeof(T))))
            memcpy(place, &value, sizeof(T));
    }
    void WriteRef(const void* object) { Write(reinterpret_cast<uintptr_t>(object)); }
    // Makes everything written so far visible to the reader.
    void Publish();

    // A block of any size: by its address when the caller keeps it alive
    // and unchanged, inline when it fits half the ring or a recording, else
    // in chunks. Always publishes.
    void WriteDataBlock(const void* data, size_t length, bool byPointer);
    // A length word counting the terminator, then the characters padded to
    // whole words.
    void WriteString(const char* text);

    // A display list being recorded keeps every block inline.
    bool IsRecording() const;

    // A command a display list must not replay was written into a recording.
    void NoteOneOff() { m_WroteOneOff = m_WroteOneOff || IsRecording(); }
    // Whether one was since the last call.
    bool TakeOneOff() { return std::exchange(m_WroteOneOff, false); }

private:
    BlockingRingStream* m_Stream;
    bool m_WroteOneOff = false;
};
