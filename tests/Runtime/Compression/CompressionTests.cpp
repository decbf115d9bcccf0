/*
 * Exercises the LZ4 and LZMA codecs through their factory functions, comparing one-call and
 * streamed decoding with the data the tests packed. LZ4 input comes from the codec's own
 * compressor through Lz4Compress, LZMA input from LzmaTestEncoder. Sizes are in-out arguments: the
 * caller passes what is available and reads back what was consumed or written, so they must be set
 * again before the next call. A streamed decode creates a context, calls DecompressStream while
 * the caller moves its own source and output positions, and then releases the context.
 */
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/ICompressor.h"
#include "Runtime/Compression/IDecompressor.h"
#include "tests/support/LzmaTestEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// Lets unique_ptr give a compressor back through DestroyCompressor, with the same kMemFile label
// that the creating calls here pass.
struct CompressorDeleter
{
    void operator()(ICompressor* compressor) const { DestroyCompressor(compressor, kMemFile); }
};
// The decompressor counterpart. Neither deleter checks for null, because unique_ptr skips its
// deleter for a null pointer; the factory test depends on that when a type has no codec.
struct DecompressorDeleter
{
    void operator()(IDecompressor* decompressor) const { DestroyDecompressor(decompressor, kMemFile); }
};
using CompressorPtr = std::unique_ptr<ICompressor, CompressorDeleter>;
using DecompressorPtr = std::unique_ptr<IDecompressor, DecompressorDeleter>;

// Half noise, half repetition, so both codecs have something to do.
std::vector<uint8_t> SampleData(size_t size, uint32_t seed = 1)
{
    std::vector<uint8_t> data(size);
    // The standard fixes the sequence mt19937 gives for a seed, so the same size and seed produce
    // the same bytes on every run and platform.
    std::mt19937 random(seed);
    // Blocks of 100 bytes alternate, starting with text: indices 0 to 99 cycle through the five
    // letters (index 7 gives 'v'), 100 to 199 are noise. The generator advances only in noise
    // blocks, and the first 100 bytes are the same for every seed.
    for (size_t i = 0; i < size; ++i)
        data[i] = (i / 100) % 2 ? uint8_t(random()) : uint8_t("orvex"[i % 5]);
    return data;
}

// Packs `data` in one call into a worst-case buffer and trims it to the size that Compress
// reports.
std::vector<uint8_t> Lz4Compress(const std::vector<uint8_t>& data)
{
    CompressorPtr compressor(CreateCompressor(kCompressionLz4, kMemFile));
    // Room for the worst case, so the call cannot fail for lack of space: 70000 input bytes get
    // 70000 + 274 + 16 = 70290.
    std::vector<uint8_t> out(compressor->GetMaxCompressedSize(uint32_t(data.size())));
    uint32_t size = uint32_t(out.size());
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not compile
    // in a function that returns a vector. `size` goes in as the capacity and comes back as the
    // packed length.
    EXPECT_TRUE(compressor->Compress(data.data(), uint32_t(data.size()), out.data(), size, 5));
    out.resize(size);
    return out;
}

// Stream-decodes `stream` handing the source over in pieces of `pieceSize`
// bytes and taking the output in windows of `windowSize` bytes.
std::vector<uint8_t> StreamDecode(const IDecompressor& decompressor, const std::vector<uint8_t>& stream,
                                  size_t expectedSize, size_t pieceSize, size_t windowSize)
{
    // Starts null so that a new context is made; passing an existing one resets it instead, as
    // StreamContextLifecycle shows.
    void* context = nullptr;
    EXPECT_TRUE(decompressor.CreateStreamContext(context));
    std::vector<uint8_t> out;
    // The decoder is shown only the bytes from `consumed` up to `fed`, and consumed <= fed <=
    // stream.size() holds throughout.
    size_t consumed = 0;
    // The first piece must hold at least the five property bytes, because an LZMA context refuses
    // a shorter first call. The smallest piece used below is exactly 5.
    size_t fed = std::min(pieceSize, stream.size());
    // Bounded: every round either consumes, produces or feeds more source.
    for (int round = 0; round < 100000 && out.size() < expectedSize; ++round)
    {
        // The last window shrinks to what is still missing, so `out` never passes expectedSize:
        // with 262144 of 300000 bytes decoded, a 131072 window becomes 37856.
        std::vector<uint8_t> window(std::min(windowSize, expectedSize - out.size()));
        // May be zero when everything fed so far is consumed. The call is still made, since the
        // decoder can have output left to deliver from source it took earlier.
        uint32_t sourceSize = uint32_t(fed - consumed);
        uint32_t destinationSize = uint32_t(window.size());
        // The end is demanded only when this window would complete the output and no source is
        // held back. Asking for it sooner would demand a finish from a stream that still has bytes
        // to come.
        const uint32_t finish = out.size() + window.size() == expectedSize && fed == stream.size()
                                    ? kDecompressFinishEnd
                                    : kDecompressFinishAny;
        if (!decompressor.DecompressStream(context, stream.data() + consumed, sourceSize, window.data(),
                                           destinationSize, finish))
        {
            ADD_FAILURE() << "stream decode failed at output " << out.size();
            break;
        }
        // Both sizes now hold what the call really used, so only that much source is skipped and
        // only the filled front of the window is kept.
        consumed += sourceSize;
        out.insert(out.end(), window.begin(), window.begin() + destinationSize);
        // More source is handed over only after a round that moved nothing, so the decoder first
        // drains what it already has. Such a round still counts towards the limit.
        if (sourceSize == 0 && destinationSize == 0)
        {
            // With the whole stream fed and nothing moving, no later round could differ. The short
            // result then fails the caller's size or content check.
            if (fed == stream.size())
                break;
            fed = std::min(fed + pieceSize, stream.size());
        }
    }
    // Every way out of the loop comes through here, a failed decode included, so the context is
    // released once.
    decompressor.ReleaseStreamContext(context);
    return out;
}
} // namespace

TEST(CompressionFactoryTest, EachTypeGetsItsCodecOrNone)
{
    struct Case
    {
        uint32_t type;
        bool hasCompressor;
        bool hasDecompressor;
        // Kept apart from `type` because the decoder made for type 3 reports type 2. In rows
        // without a decompressor the value is not compared.
        uint32_t decompressorType;
    };
    // Type 2 has both directions, types 1 and 3 can only be decoded, and 0, 4 and 63 must give
    // null for both.
    const Case cases[] = {
        {0, false, false, 0}, {1, false, true, 1},  {2, true, true, 2},
        {3, false, true, 2},  {4, false, false, 0}, {63, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CompressorPtr compressor(CreateCompressor(c.type, kMemFile));
        DecompressorPtr decompressor(CreateDecompressor(c.type, kMemFile));
        EXPECT_EQ(compressor != nullptr, c.hasCompressor);
        ASSERT_EQ(decompressor != nullptr, c.hasDecompressor);
        if (compressor)
        {
            EXPECT_EQ(compressor->GetCompressionType(), c.type);
        }
        if (decompressor)
        {
            EXPECT_EQ(decompressor->GetCompressionType(), c.decompressorType);
        }
    }
}

TEST(Lz4CompressorTest, WorstCaseSizeFollowsTheLibraryBound)
{
    CompressorPtr compressor(CreateCompressor(kCompressionLz4, kMemFile));
    // The bound is n + n / 255 + 16 in integer division: 1 gives 1 + 0 + 16 = 17, and 255 gives
    // 255 + 1 + 16 = 272. 0x7E000000 is the largest input LZ4 takes; one byte more gives 0, which
    // means no valid size.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 16}, {1, 17}, {255, 272}, {0x7E000000, 0x7E000000u + 0x7E000000u / 255 + 16}, {0x7E000001, 0}};
    for (const auto& [input, bound] : cases)
        EXPECT_EQ(compressor->GetMaxCompressedSize(input), bound) << input;
}

TEST(Lz4CompressorTest, RoundTripAndRefusals)
{
    CompressorPtr compressor(CreateCompressor(kCompressionLz4, kMemFile));
    // Compressing under one LZ4 type and decoding under the other shows that both use the same
    // data format.
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLz4Alternate, kMemFile));
    // Longer than the 65535 bytes an LZ4 match can reach back, so the data does not fit in one
    // match window.
    const std::vector<uint8_t> data = SampleData(70000);
    const std::vector<uint8_t> packed = Lz4Compress(data);
    ASSERT_LT(packed.size(), data.size());

    std::vector<uint8_t> out(data.size());
    uint32_t sourceSize = uint32_t(packed.size());
    uint32_t outSize = uint32_t(out.size());
    ASSERT_TRUE(decompressor->Decompress(packed.data(), sourceSize, out.data(), outSize));
    // Success means that the whole source was consumed and the output was filled to the last byte.
    EXPECT_EQ(sourceSize, packed.size());
    EXPECT_EQ(outSize, data.size());
    EXPECT_EQ(out, data);

    // Too small a destination, on either side, is a failure, not an overrun.
    std::vector<uint8_t> small(16);
    uint32_t smallSize = uint32_t(small.size());
    EXPECT_FALSE(compressor->Compress(data.data(), uint32_t(data.size()), small.data(), smallSize, 5));
    // Both sizes are set afresh, as the calls before may have overwritten them.
    sourceSize = uint32_t(packed.size());
    smallSize = uint32_t(small.size());
    EXPECT_FALSE(decompressor->Decompress(packed.data(), sourceSize, small.data(), smallSize));

    // Sizes the library cannot take are refused before it is called.
    uint32_t huge = 0x7FFFFFFF;
    // Only 70000 bytes lie behind these pointers, so a codec that believed the claimed 2147483647
    // would read far past them. The refusal has to come from the size alone. Decompress takes its
    // source size by reference, hence the variable `huge`.
    EXPECT_FALSE(compressor->Compress(data.data(), 0x7FFFFFFF, out.data(), outSize, 5));
    EXPECT_FALSE(decompressor->Decompress(packed.data(), huge, out.data(), outSize));

    // LZ4 has no stream form in either direction. Creation fails, so there is no context to
    // release.
    void* context = nullptr;
    EXPECT_FALSE(compressor->CreateStreamContext(context, 5));
    EXPECT_FALSE(decompressor->CreateStreamContext(context));
}

TEST(LzmaDecompressorTest, OneCallDecodesWholeOrUpToTheCapacity)
{
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> data = SampleData(50000);
    for (bool endMark : {false, true})
    {
        SCOPED_TRACE(endMark);
        const std::vector<uint8_t> packed = LzmaTestEncoder::Encode(data, endMark);
        // For 50000 bytes of content the capacities are an exact fit, a 1000-byte prefix, and
        // 50100, which leaves 100 bytes unused.
        for (size_t capacity : {data.size(), size_t(1000), data.size() + 100})
        {
            // More room than the content needs ends cleanly only at an end mark.
            if (capacity > data.size() && !endMark)
                continue;
            SCOPED_TRACE(capacity);
            std::vector<uint8_t> out(capacity);
            uint32_t sourceSize = uint32_t(packed.size());
            uint32_t outSize = uint32_t(capacity);
            ASSERT_TRUE(decompressor->Decompress(packed.data(), sourceSize, out.data(), outSize));
            // A smaller capacity cuts the result short without failing the call: 1000 gives the
            // first 1000 bytes, while 50100 gives 50000.
            const size_t expected = std::min(capacity, data.size());
            ASSERT_EQ(outSize, expected);
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + expected, data.begin()));
            // A decoder that stops at the capacity need not read the whole source, so only limits
            // are checked. The five property bytes count as consumed, which puts any real decode
            // above 5.
            EXPECT_LE(sourceSize, packed.size());
            EXPECT_GT(sourceSize, 5u);
        }
    }
}

TEST(LzmaDecompressorTest, RefusesSourcesWithoutTheirPropertyBytes)
{
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> packed = LzmaTestEncoder::Encode(SampleData(1000));
    std::vector<uint8_t> out(1000);
    // All these lengths are below the five property bytes, so the call is refused before anything
    // is decoded and outSize keeps its value.
    for (uint32_t length : {0u, 1u, 4u})
    {
        uint32_t sourceSize = length;
        uint32_t outSize = uint32_t(out.size());
        EXPECT_FALSE(decompressor->Decompress(packed.data(), sourceSize, out.data(), outSize)) << length;
        EXPECT_EQ(outSize, out.size());
    }
    // A stream cut short cannot fill the output.
    uint32_t sourceSize = uint32_t(packed.size() / 2);
    uint32_t outSize = uint32_t(out.size());
    EXPECT_FALSE(decompressor->Decompress(packed.data(), sourceSize, out.data(), outSize));
}

TEST(LzmaDecompressorTest, StreamInPiecesGivesTheOneCallBytes)
{
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> data = SampleData(300000, 5);
    struct Case
    {
        bool endMark;
        size_t pieceSize;
        size_t windowSize;
    };
    // Packed ahead of the table because the first case takes its piece size from this length. A
    // third plus one always covers the stream in three pieces: 100 bytes would go as 34, 34 and
    // 32.
    const std::vector<uint8_t> withMark = LzmaTestEncoder::Encode(data, true);
    const Case cases[] = {
        {true, withMark.size() / 3 + 1, data.size()}, // three pieces, one window
        {false, 7, 131072},                           // tiny pieces
        {true, 100000, 4096},                         // small windows
        {false, 5, 1},                                // the properties alone, then byte windows
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.endMark << " " << c.pieceSize << " " << c.windowSize);
        const std::vector<uint8_t> packed = c.endMark ? withMark : LzmaTestEncoder::Encode(data, false);
        // Byte windows need at least one round per byte, so all 300000 would exceed the 100000
        // rounds StreamDecode allows. 2000 bytes are enough, and the comparison below then covers
        // just that prefix.
        const size_t expected = c.windowSize == 1 ? 2000 : data.size();
        const std::vector<uint8_t> out =
            StreamDecode(*decompressor, packed, expected, c.pieceSize, c.windowSize);
        ASSERT_EQ(out.size(), expected);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
    }
}

// The stream form's dictionary starts small and grows with the decoded bytes:
// matches that reach back across its growth, and past a dictionary that has
// wrapped, still decode, and properties asking for gigabytes cost nothing.
TEST(LzmaDecompressorTest, StreamDictionaryGrowsWithTheDecodedBytes)
{
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    // Noise repeated: each copy is one long match 150,000 bytes back.
    const std::vector<uint8_t> noise = SampleData(150000, 9);
    // Five copies make 750000 bytes.
    std::vector<uint8_t> data;
    for (int copy = 0; copy < 5; ++copy)
        data.insert(data.end(), noise.begin(), noise.end());
    struct Case
    {
        const char* name;
        // 1 MiB holds all 750000 bytes, so it never wraps. 256 KiB (262144) wraps, yet still
        // reaches the previous copy 150000 bytes back.
        uint32_t dictionarySize;
        // Written over the size in the packed header; 0 leaves the encoder's own value in place.
        uint32_t claimedDictionary;
    } cases[] = {
        {"grows to one MiB", 1u << 20, 0},
        {"wraps at 256 KiB", 1u << 18, 0},
        {"properties claim 4 GiB", 1u << 20, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Encoded with the real dictionary size, so no match reaches further back than that,
        // whatever the header is made to claim afterwards.
        std::vector<uint8_t> packed = LzmaTestEncoder::Encode(data, true, c.dictionarySize);
        // Property bytes 1 to 4 hold the dictionary size, lowest byte first: i = 1 shifts by 0 and
        // i = 4 by 24. Byte 0 holds other settings and must stay as it is.
        if (c.claimedDictionary != 0)
            for (int i = 1; i <= 4; ++i)
                packed[i] = uint8_t(c.claimedDictionary >> (8 * (i - 1)));
        const std::vector<uint8_t> out = StreamDecode(*decompressor, packed, data.size(), 4096, 65536);
        EXPECT_TRUE(out == data);
    }
}

TEST(LzmaDecompressorTest, StreamContextLifecycle)
{
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> first = SampleData(5000, 1);
    const std::vector<uint8_t> second = SampleData(6000, 2);
    const std::vector<uint8_t> packedFirst = LzmaTestEncoder::Encode(first);
    const std::vector<uint8_t> packedSecond = LzmaTestEncoder::Encode(second);

    void* context = nullptr;
    uint8_t byte = 0;
    uint32_t sourceSize = 0;
    uint32_t destinationSize = 1;
    // A null context is refused even though the other arguments are valid.
    EXPECT_FALSE(
        decompressor->DecompressStream(nullptr, packedFirst.data(), sourceSize, &byte, destinationSize, 0));
    ASSERT_TRUE(decompressor->CreateStreamContext(context));

    // Fewer than the property bytes before the header is read: refused, and
    // the context is still ready for the real start.
    sourceSize = 4;
    EXPECT_FALSE(
        decompressor->DecompressStream(context, packedFirst.data(), sourceSize, &byte, destinationSize, 0));
    std::vector<uint8_t> out(first.size());
    // The stream is passed again from its first byte: the four refused bytes were not kept, so
    // continuing at byte 4 would misread the header.
    sourceSize = uint32_t(packedFirst.size());
    destinationSize = uint32_t(out.size());
    ASSERT_TRUE(decompressor->DecompressStream(context, packedFirst.data(), sourceSize, out.data(),
                                               destinationSize, kDecompressFinishEnd));
    EXPECT_EQ(out, first);

    // Creating again resets the context for another stream.
    ASSERT_TRUE(decompressor->CreateStreamContext(context));
    // Zeroing the buffer keeps bytes of the first stream from passing for decoded output.
    out.assign(second.size(), 0);
    sourceSize = uint32_t(packedSecond.size());
    destinationSize = uint32_t(out.size());
    ASSERT_TRUE(decompressor->DecompressStream(context, packedSecond.data(), sourceSize, out.data(),
                                               destinationSize, kDecompressFinishEnd));
    EXPECT_EQ(out, second);
    decompressor->ReleaseStreamContext(context);
    // Releasing null is allowed and does nothing.
    decompressor->ReleaseStreamContext(nullptr);
}

TEST(LzmaDecompressorTest, StreamWithoutEndMarkStopsWhenNothingMoves)
{
    // All of the source and more room than the stream holds: the decoder can
    // neither finish with a mark nor ask for input, and the call must end.
    DecompressorPtr decompressor(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> data = SampleData(20000);
    const std::vector<uint8_t> packed = LzmaTestEncoder::Encode(data, false);
    void* context = nullptr;
    ASSERT_TRUE(decompressor->CreateStreamContext(context));
    // Room for 40000 bytes when the stream holds 20000.
    std::vector<uint8_t> out(data.size() * 2);
    uint32_t sourceSize = uint32_t(packed.size());
    uint32_t destinationSize = uint32_t(out.size());
    ASSERT_TRUE(decompressor->DecompressStream(context, packed.data(), sourceSize, out.data(),
                                               destinationSize, kDecompressFinishAny));
    // The call succeeds with the buffer half full, so the returned size is the only sign of where
    // the content ended.
    EXPECT_EQ(destinationSize, data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    decompressor->ReleaseStreamContext(context);
}

TEST(DecompressorRobustnessTest, DamagedInputNeverOverrunsOrHangs)
{
    DecompressorPtr lz4(CreateDecompressor(kCompressionLz4, kMemFile));
    DecompressorPtr lzma(CreateDecompressor(kCompressionLzma, kMemFile));
    const std::vector<uint8_t> data = SampleData(8000, 3);
    // Sources and decoders share one index order, LZ4 at 0 and LZMA at 1. Even rounds damage the
    // first and odd rounds the second, 150 rounds each.
    const std::vector<uint8_t> sources[] = {Lz4Compress(data), LzmaTestEncoder::Encode(data, true)};
    IDecompressor* decoders[] = {lz4.get(), lzma.get()};
    // A fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round)
    {
        const int which = round % 2;
        std::vector<uint8_t> damaged = sources[which];
        // One to eight changes. The XOR value lies between 1 and 255, never 0, so each change
        // alters its byte, though two hits on the same byte may cancel out.
        const int flips = 1 + int(random() % 8);
        for (int i = 0; i < flips; ++i)
            damaged[random() % damaged.size()] ^= uint8_t(1 + random() % 255);
        // About one round in four also cuts the data, possibly down to nothing.
        if (random() % 4 == 0)
            damaged.resize(random() % damaged.size());
        // Exactly sized output: any write past it is caught by the sanitizers.
        std::unique_ptr<uint8_t[]> out(new uint8_t[data.size()]);
        uint32_t sourceSize = uint32_t(damaged.size());
        uint32_t outSize = uint32_t(data.size());
        // The result is ignored on purpose: damaged data may still decode. What must hold either
        // way is that the reported sizes stay within those passed in.
        decoders[which]->Decompress(damaged.data(), sourceSize, out.get(), outSize);
        EXPECT_LE(outSize, data.size());
        if (which == 1)
        {
            // Only LZMA can stream, so its damaged input goes through that path too, with both
            // sizes restored first.
            void* context = nullptr;
            ASSERT_TRUE(lzma->CreateStreamContext(context));
            sourceSize = uint32_t(damaged.size());
            outSize = uint32_t(data.size());
            lzma->DecompressStream(context, damaged.data(), sourceSize, out.get(), outSize,
                                   kDecompressFinishAny);
            EXPECT_LE(outSize, data.size());
            EXPECT_LE(sourceSize, damaged.size());
            lzma->ReleaseStreamContext(context);
        }
    }
}
