#pragma once

// The sound bank: the container the kit opens and tools/orvex-audio writes.
// Little-endian throughout:
//   header (16 bytes): magic "OABK", version (1), sub-sound count, 0
//   one entry per sub-sound (40 bytes): sample format, channels, frequency,
//     0, frame count (64-bit), data offset from the bank's start (64-bit),
//     data size in bytes (64-bit)
//   sample data, interleaved frames
// A tracker entry carries no samples the kit can play.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiokit
{
constexpr uint32_t kBankMagic = 0x4B42414F; // "OABK"
constexpr uint32_t kBankVersion = 1;
constexpr size_t kBankHeaderSize = 16;
constexpr size_t kBankEntrySize = 40;
constexpr uint32_t kBankMaxChannels = 8;
constexpr uint32_t kBankMaxFrequency = 384000;

enum class BankSampleFormat : uint32_t
{
    Pcm8 = 1, // unsigned, 128 is silence
    Pcm16 = 2,
    PcmFloat = 3,
    Tracker = 4,
};

struct BankEntry
{
    BankSampleFormat format = BankSampleFormat::Pcm16;
    uint32_t channels = 0;
    uint32_t frequency = 0;
    uint64_t frames = 0;
    uint64_t dataOffset = 0;
    uint64_t dataSize = 0;
};

// Bytes per sample of a playable format, 0 for the others.
uint32_t BankBytesPerSample(BankSampleFormat format);

// Reads the header and entries of a bank of `size` bytes. Every count and
// range is checked against the bytes present: kErrFileEndOfFile for a short
// header or entry table, kErrBankCorrupt for a wrong magic or version, a
// range past the end or inside the entry table, or ranges together longer
// than the bytes after the table, kErrFormat for an unknown or tracker format.
int ReadBankEntries(const uint8_t* bytes, size_t size, std::vector<BankEntry>& entries);

// Decodes one entry's samples to interleaved floats in [-1, 1].
void DecodeBankSamples(const BankEntry& entry, const uint8_t* bankBytes, std::vector<float>& samples);

// Writes a bank from entries whose data follow in order (offsets are filled in).
std::vector<uint8_t> WriteBank(std::vector<BankEntry> entries, const std::vector<std::vector<uint8_t>>& data);
} // namespace audiokit
