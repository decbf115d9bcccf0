// The archive converter fed an arbitrary download in pieces. The first byte
// picks inline or threaded work and the output's compression; the next four
// seed the piece lengths; the rest is the archive.
#include "FuzzSupport.h"

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/Compression/CompressionType.h"

#include <string>

namespace
{
class OpenOutputListener : public IArchiveStorageConverterListener
{
public:
    OpenOutputListener(std::string path, uint32_t compression)
        : m_Path(std::move(path)), m_Compression(compression)
    {
    }
    int OnArchiveHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.OpenOutput(m_Path.c_str(), m_Compression, 16384) ? 1 : 0;
    }
    int OnArchiveDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.GetNodes() != nullptr ? 1 : 0;
    }

private:
    std::string m_Path;
    uint32_t m_Compression;
};
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    static const std::string output = fuzz::SetUpProcess(true) + "/converted.orvex";
    fuzz::InputBytes input(data, size);
    const uint8_t mode = input.TakeByte();
    uint32_t seed = input.TakeU32() | 1u;
    OpenOutputListener listener(output, (mode & 2) != 0 ? kCompressionLz4 : kCompressionNone);
    {
        ArchiveStorageConverter converter(&listener, (mode & 1) != 0);
        while (input.RestSize() > 0)
        {
            // xorshift: piece lengths from 1 byte up to 64 KiB
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            size_t taken = 0;
            const uint8_t* piece = input.Take(1 + seed % ((mode & 4) != 0 ? 16 : 65536), taken);
            if (converter.Feed(piece, taken) < 0)
                break;
        }
        uint32_t crc = 0;
        converter.Finish(crc);
    }
    return 0;
}
