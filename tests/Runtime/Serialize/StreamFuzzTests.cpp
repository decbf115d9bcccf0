/*
 * Feeds damaged input to the stream readers and checks that they come to an end. One valid stream
 * of a FuzzRecord is the base: it is first read back whole, which shows that the fixture itself is
 * readable, and then read after random changes in both byte orders. The last test leaves records
 * out and drives CachedReader directly with random steps over ranges that may lie outside the
 * data. Fixed seeds give the same sequence on each run, so a failure can be repeated.
 */
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/Runtime/Serialize/StreamTestSupport.h"
#include "tests/fuzz/FuzzRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace
{
using fuzz::FuzzRecord;

dynamic_array<uint8_t> FixtureStream()
{
    FuzzRecord record;
    record.flag = true;
    record.name = "fixture";
    for (int r = 0; r < 3; ++r)
    {
        fuzz::FuzzLeaf leaf;
        leaf.label = "row";
        // Leaf r gets r + 1 values, so the last leaf holds 20, 21 and 22.
        for (int i = 0; i <= r; ++i)
            leaf.values.push_back(static_cast<int16_t>(r * 10 + i));
        record.leaves.push_back(leaf);
    }
    record.points[EngineString("a")] = Vector3f(1, 2, 3);
    record.points[EngineString("bb")] = Vector3f(4, 5, 6);
    for (int i = 0; i < 300; ++i) // crosses a block boundary
        record.blob.push_back(static_cast<uint8_t>(i));
    record.reference.SetInstanceID(-12);
    record.last = 3.25;

    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    transfer.Transfer(record, "Base");
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return data;
}

template <class Kind>
size_t ReadRecord(const dynamic_array<uint8_t>& data, size_t position, size_t length, FuzzRecord& record)
{
    // Declared before the transfer and so destroyed after it, which keeps the source alive for as
    // long as the reader exists.
    MemoryCacheReader provider(data);
    Kind transfer;
    transfer.GetCachedReader().InitRead(provider, position, length);
    transfer.Transfer(record, "Base");
    return transfer.GetCachedReader().End();
}
} // namespace

TEST(StreamFuzz, UnmodifiedFixtureReadsBackWhole)
{
    const dynamic_array<uint8_t> data = FixtureStream();
    FuzzRecord back;
    EXPECT_EQ(ReadRecord<StreamReadTransfer>(data, 0, data.size(), back), data.size());
    EXPECT_EQ(std::string_view(back.name), "fixture");
    ASSERT_EQ(back.leaves.size(), 3u);
    EXPECT_EQ(back.leaves[2].values[2], 22);
    EXPECT_EQ(std::string_view(back.leaves[2].label), "row");
    EXPECT_EQ(back.points.at(EngineString("bb")), Vector3f(4, 5, 6));
    EXPECT_EQ(back.blob.size(), 300u);
    EXPECT_EQ(back.last, 3.25);
}

// Random byte changes, truncations and ranges over the fixture: every read
// must end inside its range or report, and never crash or run away.
TEST(StreamFuzz, MutatedStreamsNeverCrash)
{
    LogCapture log;
    const dynamic_array<uint8_t> fixture = FixtureStream();
    std::mt19937 random(20261217);
    for (int iteration = 0; iteration < 1500; ++iteration)
    {
        // Each round starts from the intact stream, so changes do not pile up.
        dynamic_array<uint8_t> data = fixture;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c)
        {
            const size_t at = random() % data.size();
            switch (random() % 3)
            {
            case 0:
                data[at] = static_cast<uint8_t>(random());
                break;
            case 1:
                data[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            default:
                // As the top byte of a little-endian count, 0xFF makes the number negative and
                // 0x7F makes it huge.
                data[at] = (random() % 2) != 0 ? 0xFF : 0x7F;
                break;
            }
        }
        // About one stream in four is cut, possibly to nothing. This has to follow the changes,
        // which take a remainder by the size and so need at least one byte.
        if (random() % 4 == 0)
            data.resize_with_value(random() % data.size());

        // The start falls in the first eighth of the data: 800 bytes allow 0 to 100. The length
        // chosen next can exceed the whole stream by up to 15 bytes.
        const size_t position = data.empty() ? 0 : random() % (data.size() / 8 + 1);
        const size_t length = random() % (data.size() + 16);
        FuzzRecord back;
        const size_t end = (iteration % 2 == 0)
                               ? ReadRecord<StreamReadTransfer>(data, position, length, back)
                               : ReadRecord<SwappedStreamReadTransfer>(data, position, length, back);
        // A read that gives up at once may end where it began, so equality is allowed.
        EXPECT_GE(end, position);
    }
}

TEST(StreamFuzz, RandomCursorOperationsStayInBounds)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(1000);
    std::mt19937 random(7);
    for (int run = 0; run < 200; ++run)
    {
        MemoryCacheReader provider(data);
        CachedReader reader;
        // Start and length both go up to 1099 over 1000 bytes, so a range can begin past the data,
        // such as at 1050, or run over its end.
        const size_t begin = random() % 1100;
        const size_t length = random() % 1100;
        reader.InitRead(provider, begin, length);
        uint8_t buffer[700];
        for (int step = 0; step < 20; ++step)
        {
            const size_t position = random() % 1200;
            switch (random() % 5)
            {
            case 0:
                reader.ReadBytes(buffer, random() % sizeof(buffer));
                break;
            case 1:
                reader.ReadInt64At(position);
                break;
            case 2:
                reader.Skip(random() % 400);
                break;
            case 3:
                reader.Align4();
                break;
            default:
                reader.ReadUInt16At(position);
                break;
            }
        }
        reader.End();
        // After End the reader must have given back its locks on the source, even when the steps
        // left the range.
        EXPECT_EQ(provider.GetLockCount(), 0);
    }
}
