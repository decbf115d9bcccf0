#pragma once

#include "platform/gikit/GeoStream.h"

#include <cstdint>

class FileAccessor;

// The kit's stream over an open engine file. Reads go through a window of one
// 4096-byte page, so the many small field reads of the kit's readers cost one
// file read per page; a read that crosses a page goes straight to the file.
// Writes collect in the same window and go out when they leave it or when the
// stream is destroyed. A failed transfer clears IsOk for good. One thread.
class OrvexGeoStream final : public gikit::IGeoStream
{
public:
    static constexpr uint64_t kWindowSize = 4096;

    // The file is not owned and must outlive the stream.
    explicit OrvexGeoStream(FileAccessor* file);
    ~OrvexGeoStream() override;
    OrvexGeoStream(const OrvexGeoStream&) = delete;
    OrvexGeoStream& operator=(const OrvexGeoStream&) = delete;

    uint32_t Write(const void* data, size_t elementSize, size_t count) override;
    uint32_t Read(void* buffer, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    // Neither checks the file's length nor touches the window.
    bool SetPosition(uint64_t position) override;
    // The paged stream never knows an end before a read fails.
    bool IsAtEnd() const override { return false; }
    bool IsOk() const override { return m_Ok; }

    // Bytes of the file after the position (0 past its end): what a claimed
    // length or count may at most cover.
    uint64_t BytesLeft() const;

private:
    // The offset after `size` bytes from the position; false, failing the
    // stream, when it would pass the largest offset.
    bool EndOfTransfer(uint64_t size, uint64_t& end);
    bool FlushPending();

    FileAccessor* m_File;
    bool m_Ok = true;
    uint64_t m_Position = 0;
    uint64_t m_WindowStart = 0;
    uint64_t m_WindowLength = 0;
    // The window holds bytes written and not yet sent to the file; bytes it
    // only read are never written back.
    bool m_WindowPending = false;
    alignas(16) uint8_t m_Window[kWindowSize];
};
