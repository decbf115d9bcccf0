/*
 * Reads and writes sound banks and turns their sample data into floats. ReadBankEntries has to
 * come first: it checks the table and the data ranges against the bank's size, and
 * DecodeBankSamples then relies on those ranges with no checks of its own. Numbers are put
 * together byte by byte, so the result does not depend on the machine's byte order or on
 * alignment.
 */
#include "platform/audiokit/AudioBankFormat.h"

#include "platform/audiokit/KitResult.h"

#include <cstring>

namespace audiokit
{
namespace
{
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t ReadU64(const uint8_t* p)
{
    return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutU64(std::vector<uint8_t>& out, uint64_t value)
{
    PutU32(out, uint32_t(value));
    PutU32(out, uint32_t(value >> 32));
}

bool KnownFormat(uint32_t format)
{
    // Relies on the enum's values running without a gap from Pcm8 to Tracker; a format added after
    // Tracker would be refused here.
    return format >= uint32_t(BankSampleFormat::Pcm8) && format <= uint32_t(BankSampleFormat::Tracker);
}
} // namespace

uint32_t BankBytesPerSample(BankSampleFormat format)
{
    switch (format)
    {
    case BankSampleFormat::Pcm8: return 1;
    case BankSampleFormat::Pcm16: return 2;
    case BankSampleFormat::PcmFloat: return 4;
    default: return 0;
    }
}

int ReadBankEntries(const uint8_t* bytes, size_t size, std::vector<BankEntry>& entries)
{
    entries.clear();
    // Has to come first, since the subtraction of the header size below is unsigned and would wrap
    // for a shorter input.
    if (size < kBankHeaderSize)
        return kErrFileEndOfFile;
    if (ReadU32(bytes) != kBankMagic || ReadU32(bytes + 4) != kBankVersion)
        return kErrBankCorrupt;
    const uint64_t count = ReadU32(bytes + 8);
    // Dividing the bytes present bounds the count before anything is reserved: a 96-byte bank has
    // room for (96 - 16) / 40 = 2 entries.
    if (count > (size - kBankHeaderSize) / kBankEntrySize)
        return kErrFileEndOfFile;
    entries.reserve(size_t(count));
    // The samples follow the entry table and together fit in what follows it,
    // so what the sub-sounds decode to grows with the file, not its square.
    const uint64_t tableEnd = kBankHeaderSize + count * kBankEntrySize;
    uint64_t claimed = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint8_t* e = bytes + kBankHeaderSize + i * kBankEntrySize;
        const uint32_t format = ReadU32(e);
        // Tracker is refused along with unknown formats; its sample size is 0, which would be a
        // division by zero further down.
        if (!KnownFormat(format) || format == uint32_t(BankSampleFormat::Tracker))
            return kErrFormat;
        BankEntry entry;
        entry.format = BankSampleFormat(format);
        entry.channels = ReadU32(e + 4);
        entry.frequency = ReadU32(e + 8);
        entry.frames = ReadU64(e + 16);
        entry.dataOffset = ReadU64(e + 24);
        entry.dataSize = ReadU64(e + 32);
        if (entry.channels == 0 || entry.channels > kBankMaxChannels || entry.frequency == 0 ||
            entry.frequency > kBankMaxFrequency)
            return kErrBankCorrupt;
        // The offset is compared with the size before it is subtracted from it, so the difference
        // cannot wrap.
        if (entry.dataOffset < tableEnd || entry.dataOffset > size || entry.dataSize > size - entry.dataOffset)
            return kErrBankCorrupt;
        claimed += entry.dataSize;
        // Testing after each addition keeps the sum from overflowing. With 100 bytes after the
        // table, two entries of 60 bytes over the same data fail at 120.
        if (claimed > size - tableEnd)
            return kErrBankCorrupt;
        const uint64_t frameBytes = uint64_t(entry.channels) * BankBytesPerSample(entry.format);
        // Stereo Pcm16 has 4-byte frames, so 400 bytes of data must be declared as exactly 100
        // frames. This lets the decoder go by the frame count alone.
        if (entry.frames != entry.dataSize / frameBytes || entry.dataSize % frameBytes != 0)
            return kErrBankCorrupt;
        // A failure at a later entry leaves the earlier ones in the vector, so the caller must go
        // by the returned code.
        entries.push_back(entry);
    }
    return kOk;
}

void DecodeBankSamples(const BankEntry& entry, const uint8_t* bankBytes, std::vector<float>& samples)
{
    const uint8_t* data = bankBytes + entry.dataOffset;
    const size_t count = size_t(entry.frames) * entry.channels;
    samples.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        switch (entry.format)
        {
        // 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
        case BankSampleFormat::Pcm8: samples[i] = (float(data[i]) - 128.0f) / 128.0f; break;
        case BankSampleFormat::Pcm16:
            // The cast to int16_t brings back the sign: the bytes 00 80 form 0x8000, which is
            // -32768 and decodes to -1.
            samples[i] = float(int16_t(uint16_t(data[2 * i] | data[2 * i + 1] << 8))) / 32768.0f;
            break;
        default:
        {
            const uint32_t bits = ReadU32(data + 4 * i);
            std::memcpy(&samples[i], &bits, 4);
            break;
        }
        }
    }
}

std::vector<uint8_t> WriteBank(std::vector<BankEntry> entries, const std::vector<std::vector<uint8_t>>& data)
{
    std::vector<uint8_t> out;
    PutU32(out, kBankMagic);
    PutU32(out, kBankVersion);
    PutU32(out, uint32_t(entries.size()));
    PutU32(out, 0);
    // The first block starts right after the table and the others follow without padding. There
    // must be a data block for each entry, and the caller's frame counts are written as given.
    uint64_t offset = kBankHeaderSize + kBankEntrySize * entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        entries[i].dataOffset = offset;
        entries[i].dataSize = data[i].size();
        offset += data[i].size();
        PutU32(out, uint32_t(entries[i].format));
        PutU32(out, entries[i].channels);
        PutU32(out, entries[i].frequency);
        PutU32(out, 0);
        PutU64(out, entries[i].frames);
        PutU64(out, entries[i].dataOffset);
        PutU64(out, entries[i].dataSize);
    }
    for (const std::vector<uint8_t>& block : data)
        out.insert(out.end(), block.begin(), block.end());
    return out;
}
} // namespace audiokit
