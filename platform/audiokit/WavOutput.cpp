/*
 * Streams float samples to a file behind a 44-byte WAV header. Opening writes the header with a
 * zero data size, each write appends samples and adds to a running byte count, and closing
 * rewrites the header in place from that count. A write before a successful open fails.
 */
#include "platform/audiokit/KitOutput.h"
#include "platform/audiokit/KitResult.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace audiokit
{
namespace
{
void PutU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

void PutU16(uint8_t* p, uint16_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

// Writes the mix as a 32-bit float WAV file; the sizes in its header are
// filled in when it closes.
class WavOutput final : public Output
{
public:
    explicit WavOutput(std::string path) : m_Path(std::move(path)) {}
    // Closing twice is harmless: Close clears m_File, and a second call returns at once.
    ~WavOutput() override { Close(); }

    int Open(int sampleRate, int channels, unsigned int) override
    {
        m_File = std::fopen(m_Path.c_str(), "wb");
        if (!m_File)
            return kErrOutputInit;
        m_Rate = uint32_t(sampleRate);
        m_Channels = uint16_t(channels);
        // Rate, channels and byte count must be set before WriteHeader, which reads all three.
        m_DataBytes = 0;
        return WriteHeader() ? kOk : kErrOutputWrite;
    }

    int Write(const float* frames, unsigned int count) override
    {
        if (!m_File)
            return kErrOutputWrite;
        const size_t samples = size_t(count) * m_Channels;
        if (std::fwrite(frames, sizeof(float), samples, m_File) != samples)
            return kErrOutputWrite;
        // Only a block written whole is counted, so the sizes in the header leave out a partial
        // one.
        m_DataBytes += uint64_t(samples) * sizeof(float);
        return kOk;
    }

    void Close() override
    {
        if (!m_File)
            return;
        std::fseek(m_File, 0, SEEK_SET);
        WriteHeader();
        std::fclose(m_File);
        m_File = nullptr;
    }

    bool Paced() const override { return false; }

private:
    bool WriteHeader()
    {
        uint8_t header[44];
        // Capped so that 36 + data still fits the 32-bit RIFF size, which covers the header after
        // its first 8 bytes.
        const uint32_t data = m_DataBytes > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFu - 36 : uint32_t(m_DataBytes);
        std::memcpy(header, "RIFF", 4);
        PutU32(header + 4, 36 + data);
        std::memcpy(header + 8, "WAVEfmt ", 8);
        PutU32(header + 16, 16);
        PutU16(header + 20, 3); // IEEE float
        PutU16(header + 22, m_Channels);
        PutU32(header + 24, m_Rate);
        // Bytes per second: 48000 Hz with 2 channels gives 48000 * 2 * 4 = 384000, and 8 bytes per
        // frame below.
        PutU32(header + 28, m_Rate * m_Channels * 4);
        PutU16(header + 32, uint16_t(m_Channels * 4));
        PutU16(header + 34, 32);
        std::memcpy(header + 36, "data", 4);
        PutU32(header + 40, data);
        return std::fwrite(header, 1, sizeof(header), m_File) == sizeof(header);
    }

    std::string m_Path;
    FILE* m_File = nullptr;
    uint32_t m_Rate = 0;
    uint16_t m_Channels = 0;
    uint64_t m_DataBytes = 0;
};
} // namespace

std::unique_ptr<Output> MakeWavOutput(std::string path)
{
    return std::make_unique<WavOutput>(std::move(path));
}
} // namespace audiokit
