#pragma once

#include <cstddef>
#include <cstdint>

// The base of the PNG and JPEG readers: the file's size from its header, the
// callback that delivers its bytes and an error flag. Once the flag is set
// (any failure of the header or the pixels), the decoder does nothing more and
// reports a size of 0 x 0. Each call owns its decoder; no library error
// leaves it: the libraries' jumps end in the decoder's own guarded steps.
class ImageDecoder
{
public:
    // Copies up to `count` next bytes of the file into `destination`; the
    // number copied.
    using ReadCallback = size_t (*)(void* userData, uint8_t* destination, size_t count);

    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the callback, then reads the header.
    virtual void SetReadCallback(ReadCallback callback, void* userData);
    virtual void ReadHeader() = 0;
    // Writes the pixels into rows of `rowBytes` bytes in `format` (a
    // TextureFormat); with flip, the file's first row lands in the last row.
    virtual void Decode(uint8_t* pixels, int rowBytes, bool flip, int32_t format) = 0;

    // Reads the file from memory; without data the decoder fails at once.
    void SetMemorySource(const uint8_t* data, size_t size);

    bool HasError() const { return m_Error; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

protected:
    size_t Read(uint8_t* destination, size_t count) { return m_Read(m_ReadUserData, destination, count); }
    void Fail()
    {
        m_Error = true;
        m_Width = 0;
        m_Height = 0;
    }

    bool m_Error = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    ReadCallback m_Read = nullptr;
    void* m_ReadUserData = nullptr;

private:
    static size_t ReadFromMemory(void* decoder, uint8_t* destination, size_t count);

    const uint8_t* m_Source = nullptr;
    size_t m_SourceLeft = 0;
};
