/*
 * Drives a BufferMetal directly with hand-made frame clocks, so that the choice of copy can be
 * checked without a running queue. A dynamic buffer has four copies and moves to the next one on
 * the first write of a frame; a static one stays on a single copy. The clock holds the current
 * frame and the last finished one, and their relation to the frame stamped on a copy decides
 * whether its storage is written in place or replaced. Writes come in BeginWrite and EndWrite
 * pairs.
 */
#include "Runtime/GfxDevice/Metal/BufferMetal.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/Device.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kStatic = 0;
constexpr int kDynamic = 1;

class BufferMetalTest : public ::testing::Test
{
protected:
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("buffer device");
    BufferMetal buffer{GfxBuffer::kVertexBuffer};

    int StorageCount() const
    {
        int count = 0;
        for (int entry = 0; entry < BufferMetal::kEntryCount; ++entry)
            count += buffer.EntryStorage(entry) != nullptr;
        return count;
    }
};

TEST_F(BufferMetalTest, ADynamicBufferMovesToTheNextCopyOnItsFirstWriteOfAFrame)
{
    buffer.Update(*device, kDynamic, 64, nullptr);
    ASSERT_EQ(StorageCount(), 4);
    std::vector<int> entries;
    for (uint32_t frame = 1; frame <= 5; ++frame)
    {
        // The previous frame counts as finished here, so the test is about the order of the copies
        // alone and not about replacing storage.
        const MetalFrameClock clock{frame, frame - 1};
        ASSERT_NE(buffer.BeginWrite(*device, clock, 0, 16), nullptr);
        buffer.EndWrite();
        const int first = buffer.CurrentEntry();
        // The second write must stay on the same copy, because the bytes of the first write are
        // there and draws of this frame need both.
        ASSERT_NE(buffer.BeginWrite(*device, clock, 16, 16), nullptr);
        buffer.EndWrite();
        EXPECT_EQ(buffer.CurrentEntry(), first) << "a second write of frame " << frame << " keeps its copy";
        entries.push_back(first);
    }
    // The buffer starts on copy 0 and the first write already moves on, so the sequence begins at
    // 1 and wraps after 3.
    EXPECT_THAT(entries, ElementsAre(1, 2, 3, 0, 1));
}

TEST_F(BufferMetalTest, ACopyAFrameInFlightMayReadIsReplacedWithItsBytesKept)
{
    buffer.Update(*device, kDynamic, 8, nullptr);
    // Frames 1 to 4 stamp the four copies; the queue finished nothing yet.
    for (uint32_t frame = 1; frame <= 4; ++frame)
    {
        auto* bytes = static_cast<uint8_t*>(buffer.BeginWrite(*device, {frame, 0}, 0, 8));
        ASSERT_NE(bytes, nullptr);
        std::memset(bytes, int(frame), 8);
        buffer.EndWrite();
    }
    // Frame 5 comes back to the copy frame 1 wrote (entries run 1, 2, 3, 0).
    const metalkit::Buffer* inFlight = buffer.EntryStorage(1);
    // Just the last four bytes are to be written, so the first four must be copied from the old
    // storage, where frame 1 left the value 1. The returned address already includes the offset of
    // 4.
    auto* bytes = static_cast<uint8_t*>(buffer.BeginWrite(*device, {5, 0}, 4, 4));
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(buffer.CurrentEntry(), 1);
    EXPECT_NE(buffer.Storage().get(), inFlight) << "frame 1 is not finished: its storage must stay untouched";
    const auto* fresh = static_cast<const uint8_t*>(buffer.Storage()->contents());
    EXPECT_EQ(fresh[0], 1) << "the bytes outside the written range carry over";
    EXPECT_EQ(bytes, fresh + 4);
    buffer.EndWrite();

    // Frame 6 finds frame 2 finished: that copy is written in place.
    const metalkit::Buffer* finished = buffer.EntryStorage(2);
    // The next copy is number 2, stamped by frame 2. The clock says frame 2 is finished, so no
    // pending draw can read it and the storage is kept.
    ASSERT_NE(buffer.BeginWrite(*device, {6, 2}, 0, 8), nullptr);
    EXPECT_EQ(buffer.Storage().get(), finished);
}

TEST_F(BufferMetalTest, UpdatesReuseStorageOnlyForTheSameSizeAndAKeepingMode)
{
    const std::vector<uint8_t> first(32, 0xAA), second(32, 0x55);
    buffer.Update(*device, kDynamic, 32, first.data());
    // Copy 3 is watched and not the current copy 0, to show that an update reaches the copies that
    // are not in use as well.
    const metalkit::Buffer* kept = buffer.EntryStorage(3);
    buffer.Update(*device, kDynamic, 32, second.data());
    EXPECT_EQ(buffer.EntryStorage(3), kept) << "same size and mode: copied in place";
    EXPECT_EQ(static_cast<const uint8_t*>(kept->contents())[31], 0x55) << "every copy gets the data";

    buffer.Update(*device, kDynamic, 48, nullptr);
    EXPECT_NE(buffer.EntryStorage(3), kept) << "a new size needs new storage";
    EXPECT_EQ(buffer.AllocatedLength(), 48u);

    buffer.Update(*device, kStatic, 48, nullptr);
    EXPECT_EQ(StorageCount(), 1) << "a static buffer releases the other three copies";
    EXPECT_EQ(buffer.CurrentEntry(), 0);
    EXPECT_FALSE(buffer.IsDynamic());
    const metalkit::Buffer* staticStorage = buffer.EntryStorage(0);
    const std::vector<uint8_t> third(48, 0x11);
    buffer.Update(*device, kStatic, 48, third.data());
    EXPECT_NE(buffer.EntryStorage(0), staticStorage) << "mode 0 always gets new storage";
}

TEST_F(BufferMetalTest, AStaticBufferNeverMovesBetweenCopies)
{
    buffer.Update(*device, kStatic, 16, nullptr);
    for (uint32_t frame = 1; frame <= 3; ++frame)
    {
        // No frame is reported as finished in any round, and even so the buffer must not leave
        // copy 0.
        ASSERT_NE(buffer.BeginWrite(*device, {frame, 0}, 0, 16), nullptr);
        buffer.EndWrite();
        EXPECT_EQ(buffer.CurrentEntry(), 0);
    }
}

TEST_F(BufferMetalTest, AWriteRangeOutsideTheStorageIsRefused)
{
    struct Case
    {
        const char* what;
        size_t offset;
        size_t size;
        bool accepted;
    };
    // The two wrapping cases defeat a check that simply adds: 8 + (SIZE_MAX - 4) wraps to 3 and
    // SIZE_MAX + 2 wraps to 1, both below 64. The offset and the size therefore have to be
    // compared without forming their sum. An empty range exactly at the end is still valid.
    const Case cases[] = {
        {"the whole buffer", 0, 64, true},
        {"the last bytes", 60, 4, true},
        {"an empty range at the end", 64, 0, true},
        {"one byte past the end", 61, 4, false},
        {"an offset past the end", 65, 0, false},
        {"a size that wraps the sum", 8, SIZE_MAX - 4, false},
        {"an offset that wraps the sum", SIZE_MAX, 2, false},
    };
    buffer.Update(*device, kDynamic, 64, nullptr);
    LogCapture log;
    for (const Case& c : cases)
    {
        void* address = buffer.BeginWrite(*device, {1, 0}, c.offset, c.size);
        // EndWrite is called after a refused write too, so it must cope with there being no write
        // open.
        buffer.EndWrite();
        if (c.accepted)
        {
            EXPECT_EQ(address, static_cast<uint8_t*>(buffer.Storage()->contents()) + c.offset) << c.what;
            EXPECT_TRUE(log.TakeMessages().empty()) << c.what;
        }
        else
        {
            EXPECT_EQ(address, nullptr) << c.what;
            EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Buffer write refused"))) << c.what;
        }
    }
}

TEST_F(BufferMetalTest, ABufferNeverGivenStorageRefusesEveryWrite)
{
    LogCapture log;
    EXPECT_EQ(buffer.BeginWrite(*device, {1, 0}, 0, 1), nullptr);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr("Buffer write refused")));
}

TEST_F(BufferMetalTest, ANameLabelsTheCopyInUse)
{
    buffer.Update(*device, kDynamic, 8, nullptr);
    // The write moves the buffer from copy 0 to copy 1, so the name must land on copy 1 while copy
    // 0 keeps an empty label.
    ASSERT_NE(buffer.BeginWrite(*device, {1, 0}, 0, 8), nullptr);
    buffer.SetName("particles");
    EXPECT_EQ(buffer.Storage()->label(), "particles");
    EXPECT_EQ(buffer.EntryStorage(0)->label(), "");
}
} // namespace
