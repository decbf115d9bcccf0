#pragma once

#include "Runtime/GfxDevice/Threaded/GfxCommandStreamLayout.h"

#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

class BlockingRingStream;

// Reads command records in the writer's order, reservation for reservation
// (a reservation that did not fit before the ring's end was placed at its
// start on both sides). Bytes read stay valid until the next Release.
class GfxCommandReader
{
public:
    explicit GfxCommandReader(BlockingRingStream& stream) : m_Stream(&stream) {}

    // Waits in a ring until the writer published that much. Null when the
    // stream has no more (a read-only view read to its end).
    const void* Reserve(size_t bytes);
    template <typename T>
    T Read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (const void* place = Reserve(gfx_command_stream::RoundToWords(sizeof(T))))
            memcpy(&value, place, sizeof(T));
        return value;
    }
    template <typename T>
    T* ReadRef()
    {
        return reinterpret_cast<T*>(Read<uintptr_t>());
    }
    // Gives everything read so far back to the writer.
    void Release();

    // The bytes of a block written by GfxCommandWriter::WriteDataBlock with
    // the same length and flag; a chunked block is gathered into `scratch`.
    const void* ReadDataBlock(size_t length, bool byPointer, std::vector<uint8_t>& scratch);
    // Empty for a malformed string (no terminator inside its length).
    std::string_view ReadString();

private:
    BlockingRingStream* m_Stream;
};
