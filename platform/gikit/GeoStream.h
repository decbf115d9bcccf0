#pragma once

// The stream the kit reads its objects from and writes them to. The host
// implements it over its own files; the kit only calls these operations.

#include <cstddef>
#include <cstdint>

namespace gikit
{
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    // Both answer the number of whole elements transferred.
    virtual uint32_t Write(const void* data, size_t elementSize, size_t count) = 0;
    virtual uint32_t Read(void* buffer, size_t elementSize, size_t count) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual bool SetPosition(uint64_t position) = 0;
    // True once the stream can deliver no more data.
    virtual bool IsAtEnd() const = 0;
    // False for good once a transfer failed.
    virtual bool IsOk() const = 0;
};

// Reads one little-endian value; false when it did not arrive whole.
template <class T>
bool ReadValue(IGeoStream& stream, T& value)
{
    return stream.Read(&value, sizeof(T), 1) == 1;
}
} // namespace gikit
