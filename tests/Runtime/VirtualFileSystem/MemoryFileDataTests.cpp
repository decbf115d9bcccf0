/*
 * Tests three in-memory stores for file bytes behind the common MemoryFileData interface: one
 * split into fixed-size blocks, one in a single contiguous block, and a ring buffer that streams
 * from a writer to a reader. Test data comes from Pattern, goes in through WriteBytes and is
 * compared with what ReadBack returns. WriteBytes and ReadBytes report how many bytes they
 * handled, and a short count is a normal answer. The two threaded tests rely on the writer waiting
 * inside WriteBytes until the reader releases blocks.
 */
#include "Runtime/Threads/Thread.h"
#include "Runtime/VirtualFileSystem/MultiBlocksMemoryFileData.h"
#include "Runtime/VirtualFileSystem/RingBufferMemoryFileData.h"
#include "Runtime/VirtualFileSystem/SingleBlockMemoryFileData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <sched.h>
#include <string>
#include <vector>

namespace
{
// The i >> 8 term keeps neighbouring 256-byte stretches from being equal: with seed 1, byte 0 is 7
// and byte 256 is 8. Another seed shifts the values, so new data can be told from old.
std::vector<uint8_t> Pattern(size_t count, uint32_t seed = 1)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

// The result is cut to the count that ReadBytes reports, so comparing vectors checks the amount
// read as well as the bytes. Asking for more than is stored is fine.
std::vector<uint8_t> ReadBack(MemoryFileData& data, uint64_t position, uint64_t size)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(data.ReadBytes(position, size, bytes.data())));
    return bytes;
}

// Owns the creator's reference for the length of a test.
template <class T>
struct Held
{
    template <class... Arguments>
    explicit Held(Arguments&&... arguments)
        : data(NewMemoryFileData<T>(kMemFile, std::forward<Arguments>(arguments)...))
    {
    }
    ~Held() { data->Release(); }
    // Copying is disabled because two holders would both release the one reference.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return data; }
    T& operator*() const { return *data; }
    T* data;
};

// Gives the processor to another thread, so that a polling loop does not starve the writer it
// waits for.
void SpinOnce()
{
    sched_yield();
}
} // namespace

// ---- multi-block data ----

TEST(MultiBlocksMemoryFileData, WriteSpanningThreeBlocksStoresEveryByte)
{
    Held<MultiBlocksMemoryFileData> data(8192u);
    // The 16484 bytes from position 8000 split into 192 in the first block, 8192 in the second and
    // 8100 in the third.
    const std::vector<uint8_t> bytes = Pattern(8192 + 8192 + 100);
    // Starts inside the first block and ends inside the third.
    EXPECT_EQ(data->WriteBytes(8000, bytes.size(), bytes.data()), bytes.size());
    EXPECT_EQ(data->GetDataLength(), 8000 + bytes.size());
    EXPECT_EQ(data->CountAllocatedBlocks(), 3u);
    EXPECT_EQ(ReadBack(*data, 8000, bytes.size()), bytes);
    // Reads are cut at the length.
    EXPECT_EQ(ReadBack(*data, 8000 + bytes.size() - 5, 100).size(), 5u);
}

TEST(MultiBlocksMemoryFileData, ShorteningFreesBlocksAndRegrowingReadsZeros)
{
    Held<MultiBlocksMemoryFileData> data(8192u);
    const std::vector<uint8_t> bytes = Pattern(20000);
    ASSERT_EQ(data->WriteBytes(0, bytes.size(), bytes.data()), bytes.size());
    ASSERT_EQ(data->CountAllocatedBlocks(), 3u);

    // The first block survives the cut and still has room for bytes 100 to 8191. The old content
    // there must be wiped at some point before it can be read again, which the regrowth below
    // checks.
    data->SetDataLength(100);
    EXPECT_EQ(data->GetDataLength(), 100u);
    EXPECT_EQ(data->CountAllocatedBlocks(), 1u);
    EXPECT_EQ(ReadBack(*data, 0, 1000), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));

    // What was cut off does not come back when the file grows again.
    data->SetDataLength(20000);
    std::vector<uint8_t> expected(20000, 0);
    std::copy(bytes.begin(), bytes.begin() + 100, expected.begin());
    EXPECT_EQ(ReadBack(*data, 0, 20000), expected);

    data->SetDataLength(0);
    EXPECT_EQ(data->GetDataLength(), 0u);
    EXPECT_EQ(data->CountAllocatedBlocks(), 0u);
}

TEST(MultiBlocksMemoryFileData, EmptyWritePastTheEndExtendsTheFile)
{
    Held<MultiBlocksMemoryFileData> data(8192u);
    // Length and storage are separate: the file becomes 30000 bytes long without a block being
    // allocated. Ranges that have no block read as zeros.
    EXPECT_EQ(data->WriteBytes(30000, 0, nullptr), 0u);
    EXPECT_EQ(data->GetDataLength(), 30000u);
    EXPECT_EQ(data->CountAllocatedBlocks(), 0u);
    EXPECT_EQ(ReadBack(*data, 29990, 100), std::vector<uint8_t>(10, 0));
}

TEST(MultiBlocksMemoryFileData, WriteBeyondWhatABlockTableCanHoldStoresNothing)
{
    Held<MultiBlocksMemoryFileData> data(8192u);
    ASSERT_EQ(data->WriteBytes(0, 3, "abc"), 3u);
    EXPECT_EQ(data->WriteBytes(uint64_t(1) << 60, 3, "xyz"), 0u);
    // Position plus size wraps around here: UINT64_MAX - 1 + 3 comes out as 1. A bounds check on
    // the plain sum would take this for a tiny write.
    EXPECT_EQ(data->WriteBytes(UINT64_MAX - 1, 3, "xyz"), 0u);
    EXPECT_EQ(data->GetDataLength(), 3u);
}

TEST(MultiBlocksMemoryFileData, LockContentsGivesEveryByteContiguously)
{
    // The lengths cover an empty file, part of one block, exactly one block, and two and three
    // blocks, where the content has to be presented as one run.
    for (size_t length : {size_t(0), size_t(5000), size_t(8192), size_t(9000), size_t(20000)})
    {
        Held<MultiBlocksMemoryFileData> data(8192u);
        const std::vector<uint8_t> bytes = Pattern(length, 3);
        data->WriteBytes(0, bytes.size(), bytes.data());

        // Starting from a non-null value proves that LockContents stores null for an empty file.
        // Locking still succeeds then, so callers must test the pointer before using it.
        void* contents = reinterpret_cast<void*>(1);
        ASSERT_TRUE(data->LockContents(&contents)) << length;
        if (length == 0)
            EXPECT_EQ(contents, nullptr);
        else
            EXPECT_EQ(std::memcmp(contents, bytes.data(), length), 0) << length;
        data->UnlockContents(contents);
    }
}

TEST(MultiBlocksMemoryFileData, ViewOfASingleBlockFileIsTheBlockItself)
{
    Held<MultiBlocksMemoryFileData> data(8192u);
    data->WriteBytes(0, 5, "hello");
    void* contents = nullptr;
    ASSERT_TRUE(data->LockContents(&contents));
    // With one block there is no copy, so a change made through the view is a change to the file.
    static_cast<char*>(contents)[0] = 'j';
    data->UnlockContents(contents);
    EXPECT_EQ(ReadBack(*data, 0, 5), (std::vector<uint8_t>{'j', 'e', 'l', 'l', 'o'}));
}

// ---- single-block data ----

TEST(SingleBlockMemoryFileData, CallersBufferIsReadInPlaceAndNeverGrows)
{
    char buffer[16];
    std::memcpy(buffer, "0123456789abcdef", 16);
    // The final argument says whether the data takes the block over. With false the caller keeps
    // ownership, and the buffer has to outlive the data.
    Held<SingleBlockMemoryFileData> data(static_cast<void*>(buffer), uint64_t(16), false);
    EXPECT_EQ(data->GetDataLength(), 16u);
    EXPECT_FALSE(data->OwnsBytes());

    // There are 4 bytes of room from position 12 to 16, so 4 of the 10 are stored and the count
    // says so. A write does not make a borrowed buffer grow.
    EXPECT_EQ(data->WriteBytes(12, 10, "WXYZ------"), 4u);
    EXPECT_EQ(data->GetDataLength(), 16u);
    EXPECT_EQ(std::string(buffer, 16), "0123456789abWXYZ");
    EXPECT_EQ(data->WriteBytes(16, 1, "!"), 0u);
    EXPECT_EQ(data->GetCapacity(), 16u);
}

TEST(SingleBlockMemoryFileData, LengthPastTheCallersBufferMovesToOwnedBytes)
{
    char buffer[8];
    std::memcpy(buffer, "abcdefgh", 8);
    Held<SingleBlockMemoryFileData> data(static_cast<void*>(buffer), uint64_t(8), false);
    // Setting a longer length does what a write will not: it copies the bytes into a block of its
    // own and fills the rest with zeros. From then on the caller's buffer is detached, so writing
    // "Z" leaves it unchanged.
    data->SetDataLength(12);
    EXPECT_TRUE(data->OwnsBytes());
    EXPECT_EQ(ReadBack(*data, 0, 12),
              (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0, 0, 0, 0}));
    EXPECT_EQ(data->WriteBytes(0, 1, "Z"), 1u);
    EXPECT_EQ(buffer[0], 'a');
}

TEST(SingleBlockMemoryFileData, ReservedRoomFillsWithoutGrowingThenDoubles)
{
    // A null pointer with a size reserves room but leaves the length at 0.
    Held<SingleBlockMemoryFileData> data(nullptr, uint64_t(64), false);
    EXPECT_EQ(data->GetDataLength(), 0u);
    EXPECT_EQ(data->GetCapacity(), 64u);

    const std::vector<uint8_t> bytes = Pattern(64);
    EXPECT_EQ(data->WriteBytes(0, 64, bytes.data()), 64u);
    EXPECT_EQ(data->GetCapacity(), 64u);
    // Growth takes the larger of double the capacity and what is needed. For 65 bytes, 64 doubles
    // to 128; for 301 bytes, doubling 128 gives just 256, so the capacity becomes 301.
    EXPECT_EQ(data->WriteBytes(64, 1, "x"), 1u);
    EXPECT_EQ(data->GetCapacity(), 128u);
    EXPECT_EQ(data->WriteBytes(300, 1, "y"), 1u);
    EXPECT_EQ(data->GetCapacity(), 301u);
    EXPECT_EQ(data->GetDataLength(), 301u);
    // The gap between the old end and a write past it reads as zeros.
    EXPECT_EQ(ReadBack(*data, 65, 235), std::vector<uint8_t>(235, 0));
    EXPECT_EQ(data->WriteBytes(0, 0, "z"), 0u);
}

TEST(SingleBlockMemoryFileData, TakesOwnershipOfTheCallersBlock)
{
    // The block comes from the engine's allocator under the same label as the data, because the
    // data frees it. The test must not free it as well.
    void* block = ORVEX_MALLOC(kMemFile, 32);
    std::memcpy(block, "owned bytes, freed by the data..", 32);
    Held<SingleBlockMemoryFileData> data(block, uint64_t(32), true);
    EXPECT_TRUE(data->OwnsBytes());
    // Owned bytes may grow, unlike a borrowed buffer.
    EXPECT_EQ(data->WriteBytes(30, 10, "0123456789"), 10u);
    EXPECT_EQ(data->GetDataLength(), 40u);
    EXPECT_EQ(ReadBack(*data, 0, 5), (std::vector<uint8_t>{'o', 'w', 'n', 'e', 'd'}));
}

TEST(SingleBlockMemoryFileData, LockContentsIsTheBufferOrNullWhenEmpty)
{
    char buffer[4] = {'a', 'b', 'c', 'd'};
    Held<SingleBlockMemoryFileData> data(static_cast<void*>(buffer), uint64_t(4), false);
    void* contents = nullptr;
    ASSERT_TRUE(data->LockContents(&contents));
    EXPECT_EQ(contents, buffer);
    data->UnlockContents(contents);

    // An empty file gives null even though the buffer is still there.
    data->SetDataLength(0);
    ASSERT_TRUE(data->LockContents(&contents));
    EXPECT_EQ(contents, nullptr);
    data->UnlockContents(contents);
}

// ---- ring buffer ----

TEST(RingBufferMemoryFileData, ReleasedBlocksAreRecycledAndTheLengthOnlyGrows)
{
    Held<RingBufferMemoryFileData> data(65536u);
    char probe[16];
    EXPECT_EQ(data->ReadBytes(0, sizeof probe, probe), 0u);

    const std::vector<uint8_t> bytes = Pattern(70000);
    // 70000 bytes fill the first block and put 4464 into the second.
    ASSERT_EQ(data->WriteBytes(0, bytes.size(), bytes.data()), bytes.size());
    EXPECT_EQ(data->GetDataLength(), 70000u);

    data->ReleaseBefore(65536); // the first block is not yet wholly behind the position
    EXPECT_EQ(data->CountSpareBlocks(), 0u);
    data->ReleaseBefore(65537);
    EXPECT_EQ(data->CountSpareBlocks(), 1u);
    // Positions stay absolute after a release. The base moves up, reads below it return 0, and the
    // length keeps counting what was ever written rather than what is still held.
    EXPECT_EQ(data->GetBase(), 65536u);
    EXPECT_EQ(data->GetDataLength(), 70000u);
    EXPECT_EQ(data->ReadBytes(0, sizeof probe, probe), 0u);
    EXPECT_EQ(ReadBack(*data, 65536, 70000), std::vector<uint8_t>(bytes.begin() + 65536, bytes.end()));

    // The next block the writer needs is the spare one.
    const std::vector<uint8_t> more = Pattern(70000, 9);
    // This write ends at 140000, beyond the second block's end at 131072, so one more block is
    // needed and the spare count drops from 1 to 0.
    ASSERT_EQ(data->WriteBytes(70000, more.size(), more.data()), more.size());
    EXPECT_EQ(data->CountSpareBlocks(), 0u);
    EXPECT_EQ(ReadBack(*data, 70000, 70000), more);

    void* view = probe;
    // The ring buffer offers no contiguous view; it fails and clears the pointer, so the caller is
    // not left with a stale one.
    EXPECT_FALSE(data->LockContents(&view));
    EXPECT_EQ(view, nullptr);
    data->SetDataLength(0);
    EXPECT_EQ(data->GetDataLength(), 140000u);
}

TEST(RingBufferMemoryFileData, OnlyAppendsAreStored)
{
    Held<RingBufferMemoryFileData> data(64u);
    ASSERT_EQ(data->WriteBytes(0, 10, "0123456789"), 10u);
    // A write must begin exactly at the current length, here 10. Position 5 would overwrite and
    // position 200 would leave a gap, so both store nothing.
    EXPECT_EQ(data->WriteBytes(5, 3, "abc"), 0u);
    EXPECT_EQ(data->WriteBytes(200, 3, "abc"), 0u);
    EXPECT_EQ(data->GetDataLength(), 10u);
    EXPECT_EQ(data->WriteBytes(10, 3, "abc"), 3u);
    EXPECT_EQ(ReadBack(*data, 8, 10), (std::vector<uint8_t>{'8', '9', 'a', 'b', 'c'}));
}

TEST(RingBufferMemoryFileData, BlockingWriterWaitsUntilTheReaderReleasesOrGivesUp)
{
    constexpr uint32_t kBlock = 64;
    Held<RingBufferMemoryFileData> data(kBlock);
    data->SetBlocking(true);

    struct Writer
    {
        RingBufferMemoryFileData* data;
        std::vector<uint8_t> bytes = Pattern(10 * kBlock);
        // Read by the test thread while the writer runs, hence atomic. It is set after WriteBytes
        // returns, so false means that the writer is still inside the call.
        std::atomic<bool> done{false};
        static int32_t Run(void* self)
        {
            Writer& writer = *static_cast<Writer*>(self);
            writer.data->WriteBytes(0, writer.bytes.size(), writer.bytes.data());
            writer.done = true;
            return 0;
        }
    } writer{data.data};

    Thread thread;
    ASSERT_TRUE(thread.Run(&Writer::Run, &writer));

    // More than seven blocks held: the writer stops before its ninth block.
    while (data->GetBufferedCount() < 8 * kBlock)
        SpinOnce();
    EXPECT_EQ(data->GetBufferedCount(), 8u * kBlock);
    EXPECT_FALSE(writer.done);

    // Releasing one block lets exactly one more chunk in before the next wait.
    data->ReleaseBefore(kBlock + 1);
    while (data->GetDataLength() < 9 * kBlock)
        SpinOnce();
    EXPECT_EQ(data->GetDataLength(), 9u * kBlock);
    EXPECT_FALSE(writer.done);

    // Turning blocking off must come before the wait for the thread. The writer is still waiting
    // for room, and nobody would release another block.
    data->SetBlocking(false);
    thread.WaitForExit(false);
    EXPECT_TRUE(writer.done);
    EXPECT_EQ(data->GetDataLength(), 10u * kBlock);
    // The first block was released, so the comparison starts at kBlock and covers the nine blocks
    // left.
    EXPECT_EQ(ReadBack(*data, kBlock, 9 * kBlock),
              std::vector<uint8_t>(writer.bytes.begin() + kBlock, writer.bytes.end()));
}

TEST(RingBufferMemoryFileData, StreamBetweenAWriterAndAReaderArrivesIntact)
{
    constexpr uint32_t kBlock = 256;
    constexpr size_t kTotal = 200000;
    Held<RingBufferMemoryFileData> data(kBlock);
    data->SetBlocking(true);

    struct Writer
    {
        RingBufferMemoryFileData* data;
        std::vector<uint8_t> bytes = Pattern(kTotal, 5);
        static int32_t Run(void* self)
        {
            Writer& writer = *static_cast<Writer*>(self);
            size_t at = 0;
            // Chunk sizes run 1, 8, 57, 400, 801, 608 and so on. The formula stays between 1 and
            // 1000, so the loop cannot stall on an empty chunk, and sizes fall both below and
            // above the 256-byte block.
            for (size_t chunk = 1; at < writer.bytes.size(); chunk = chunk * 7 % 1000 + 1)
            {
                const size_t count = std::min(chunk, writer.bytes.size() - at);
                // Advancing by the returned count keeps the position equal to the length, as the
                // ring buffer accepts nothing but appends.
                at += writer.data->WriteBytes(at, count, writer.bytes.data() + at);
            }
            return 0;
        }
    } writer{data.data};

    Thread thread;
    ASSERT_TRUE(thread.Run(&Writer::Run, &writer));

    std::vector<uint8_t> received(kTotal);
    size_t at = 0;
    while (at < kTotal)
    {
        // Reads of up to 333 bytes do not line up with the 256-byte blocks, so they cross block
        // borders at changing places.
        const uint64_t got = data->ReadBytes(at, std::min<size_t>(333, kTotal - at), received.data() + at);
        at += static_cast<size_t>(got);
        // Releasing follows the copy into received, as released bytes cannot be read again.
        // Without it the writer would fill its allowance and wait, and this loop would not end.
        data->ReleaseBefore(at);
        if (got == 0)
            SpinOnce();
    }
    // The thread has to finish before writer and data go out of scope, since it uses both.
    thread.WaitForExit(false);
    EXPECT_EQ(received, writer.bytes);
}
