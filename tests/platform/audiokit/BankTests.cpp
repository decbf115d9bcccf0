/*
 * Builds sound banks in memory with WriteBank, patches their bytes, and checks what
 * ReadBankEntries accepts and what DecodeBankSamples makes of the accepted entries. No audio
 * system runs here. An entry goes through ReadBankEntries before it is decoded, and the decoder is
 * then given the same bytes again. The last test stands apart and checks the error texts.
 */
#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitResult.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace audiokit;

namespace
{
std::vector<uint8_t> OneSoundBank()
{
    // Twelve bytes are exactly 3 frames x 2 channels x 2 bytes, with no slack, so losing one byte
    // or claiming one more frame already breaks the bank.
    BankEntry entry;
    entry.format = BankSampleFormat::Pcm16;
    entry.channels = 2;
    entry.frequency = 22050;
    entry.frames = 3;
    return WriteBank({entry}, {std::vector<uint8_t>(12, 0)});
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}
} // namespace

TEST(AudioBank, EveryCountAndRangeIsBoundedByTheBytesPresent)
{
    struct Case
    {
        const char* what;
        void (*craft)(std::vector<uint8_t>&);
        int result;
    };
    // The patches follow the layout: the sound count at byte 8, entries from byte 16, and inside
    // an entry the format at 0, channels at 4, frames at 16 and the sample offset at 24. The count
    // 0x40000000 times 40 bytes per entry is a multiple of 2^32, so a 32-bit product would wrap to
    // 0 and pass a bounds check.
    const Case cases[] = {
        {"intact", [](std::vector<uint8_t>&) {}, kOk},
        {"short header", [](std::vector<uint8_t>& b) { b.resize(10); }, kErrFileEndOfFile},
        {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, kErrBankCorrupt},
        {"count past the entry table", [](std::vector<uint8_t>& b) { PutU32(b, 8, 0x40000000u); }, kErrFileEndOfFile},
        {"truncated samples", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }, kErrBankCorrupt},
        {"offset past the end", [](std::vector<uint8_t>& b) { PutU32(b, 16 + 24, 0xFFFFFFF0u); }, kErrBankCorrupt},
        {"samples inside the entry table", [](std::vector<uint8_t>& b) { PutU32(b, 16 + 24, 0); }, kErrBankCorrupt},
        {"frames beyond the data", [](std::vector<uint8_t>& b) { PutU32(b, 16 + 16, 4); }, kErrBankCorrupt},
        {"no channels", [](std::vector<uint8_t>& b) { PutU32(b, 16 + 4, 0); }, kErrBankCorrupt},
        {"tracker data", [](std::vector<uint8_t>& b) { PutU32(b, 16, uint32_t(BankSampleFormat::Tracker)); }, kErrFormat},
        {"unknown format", [](std::vector<uint8_t>& b) { PutU32(b, 16, 9); }, kErrFormat},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = OneSoundBank();
        c.craft(bytes);
        std::vector<BankEntry> entries;
        EXPECT_EQ(ReadBankEntries(bytes.data(), bytes.size(), entries), c.result) << c.what;
    }
}

TEST(AudioBank, SubSoundsSharingOneBlockOfSamplesAreRefused)
{
    // Every entry naming the same bytes would decode them once per entry:
    // the decoded size would grow with the square of the file's.
    BankEntry entry{BankSampleFormat::Pcm8, 1, 8000, 4096, 0, 0};
    std::vector<uint8_t> bytes = WriteBank(std::vector<BankEntry>(1000, entry),
                                           std::vector<std::vector<uint8_t>>(1000, std::vector<uint8_t>()));
    const uint32_t firstSample = uint32_t(bytes.size());
    bytes.resize(bytes.size() + 4096, 128);
    for (size_t i = 0; i < 1000; ++i)
    {
        // Taken alone each entry is valid, since 4096 mono 8-bit frames need 4096 bytes and the
        // block holds them; the refusal is for the sharing.
        PutU32(bytes, 16 + i * 40 + 24, firstSample);
        PutU32(bytes, 16 + i * 40 + 32, 4096);
    }
    std::vector<BankEntry> entries;
    EXPECT_EQ(ReadBankEntries(bytes.data(), bytes.size(), entries), kErrBankCorrupt);
}

TEST(AudioBank, DecodesEightSixteenBitAndFloatSamples)
{
    BankEntry e8{BankSampleFormat::Pcm8, 1, 8000, 2, 0, 0};
    BankEntry e16{BankSampleFormat::Pcm16, 1, 8000, 1, 0, 0};
    BankEntry ef{BankSampleFormat::PcmFloat, 1, 8000, 1, 0, 0};
    const float value = -0.75f;
    std::vector<uint8_t> floatBytes(4);
    std::memcpy(floatBytes.data(), &value, 4);
    // 8-bit samples are unsigned around 128, so 0 gives -1 and 192 gives 64 / 128 = 0.5. The bytes
    // 00 C0 are little-endian -16384, which over 32768 gives -0.5.
    const std::vector<uint8_t> bank = WriteBank({e8, e16, ef}, {{0, 192}, {0x00, 0xC0}, floatBytes});
    std::vector<BankEntry> entries;
    ASSERT_EQ(ReadBankEntries(bank.data(), bank.size(), entries), kOk);
    std::vector<float> samples;
    DecodeBankSamples(entries[0], bank.data(), samples);
    EXPECT_EQ(samples, (std::vector<float>{-1.0f, 0.5f}));
    // The vector still holds two values from the first decode, so decoding has to replace its
    // contents and not append to them.
    DecodeBankSamples(entries[1], bank.data(), samples);
    EXPECT_EQ(samples, (std::vector<float>{-0.5f}));
    DecodeBankSamples(entries[2], bank.data(), samples);
    EXPECT_EQ(samples, (std::vector<float>{-0.75f}));
}

TEST(AudioBank, ResultTextsOutsideTheTableAreUnknown)
{
    EXPECT_STREQ(ResultText(25), "Unsupported file or audio format.");
    EXPECT_STREQ(ResultText(36), "An invalid object handle was used.");
    EXPECT_STREQ(ResultText(96), "Unknown error.");
    EXPECT_STREQ(ResultText(-1), "Unknown error.");
}
