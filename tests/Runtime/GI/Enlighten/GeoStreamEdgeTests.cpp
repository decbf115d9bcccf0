/*
 * Exercises a paged stream over a real file at two edges: transfers whose byte range runs beyond
 * the 64-bit position range, and reads of bytes that were just written through the same stream.
 * Each table case starts from a freshly written file, opens it for reading and writing, and drives
 * one stream through positioning, a transfer and checks of its state. The first test also compares
 * the file on disk, through an independent ifstream, once stream and accessor are gone.
 */
#include "GIDataFixture.h"

#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <cstdint>
#include <fstream>
#include <limits>

using namespace gitest;

namespace
{
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
}

// Offsets whose end passes the top of the position range: a transfer there
// reaches no byte of the file, so it fails, leaves the position where it was
// and never touches the window holding page 0.
TEST_F(GIDataTest, StreamTransfersWhoseEndPassesTheLargestOffsetFail)
{
    std::string path = m_Folder / "top.bin";
    Bytes bytes(64);
    // The bytes run from 1 to 64, so none of them equals the 0xEE used to fill the transfer buffer
    // below.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i + 1);
    struct Case
    {
        const char* name;
        bool write;
        uint64_t position;
        size_t elementSize;
        size_t count;
    };
    // Computed in 64 bits, these ends wrap to small offsets: kMax - 1 plus 4 gives 2, kMax - 3
    // plus 4 gives 0, and kMax - 4095 plus 16 * 512 gives 4096. A bounds check on the wrapped sum
    // would take them for ranges near the start of the file.
    const Case cases[] = {
        {"read two bytes before the top", false, kMax - 1, 4, 1},
        {"read the last byte", false, kMax, 2, 1},
        {"read ending exactly at 2^64", false, kMax - 3, 4, 1},
        {"read a page's worth", false, kMax - 4095, 16, 512},
        {"write two bytes before the top", true, kMax - 1, 4, 1},
        {"write the last byte", true, kMax, 1, 2},
        {"write a page's worth", true, kMax - 4095, 16, 512},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(path, bytes);
        {
            // The stream is declared after the accessor it points to, so it is destroyed first.
            // Both are gone before the file is read back.
            FileAccessor file;
            ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::ReadWrite));
            OrvexGeoStream stream(&file);
            uint8_t first[8];
            ASSERT_EQ(stream.Read(first, 8, 1), 1u) << "page 0 now in the window";
            Bytes buffer(c.elementSize * c.count, 0xEE);
            stream.SetPosition(c.position);
            uint32_t moved = c.write ? stream.Write(buffer.data(), c.elementSize, c.count)
                                     : stream.Read(buffer.data(), c.elementSize, c.count);
            EXPECT_EQ(moved, 0u);
            EXPECT_FALSE(stream.IsOk());
            EXPECT_EQ(stream.GetPosition(), c.position);
            if (!c.write)
                EXPECT_EQ(buffer, Bytes(buffer.size(), 0xEE)) << "nothing delivered";
        }
        std::ifstream after(path, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(after), {}), bytes) << "the file is untouched";
    }
}

// Bytes written and still held in the window are what a later read of them
// answers, whether the read fits a page or crosses one.
TEST_F(GIDataTest, StreamReadsAnswerBytesStillHeldInTheWindow)
{
    std::string path = m_Folder / "mixed.bin";
    struct Case
    {
        const char* name;
        uint64_t writeAt;
        uint64_t readAt;
        size_t readSize;
    };
    // The second case writes 96 bytes from 4000, ending exactly at the page boundary 4096, while
    // its read goes on to 4200 and takes 104 bytes from the next page.
    const Case cases[] = {
        {"read inside the written bytes", 100, 100, 96},
        {"read across a page from the written bytes", 4000, 4000, 200},
        {"read larger than the window over them", 0, 0, 5000},
    };
    const Bytes written(96, 0x5A);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(path, Bytes(3 * 4096, 0x11));
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::ReadWrite));
        OrvexGeoStream stream(&file);
        stream.SetPosition(c.writeAt);
        ASSERT_EQ(stream.Write(written.data(), written.size(), 1), 1u);
        stream.SetPosition(c.readAt);
        Bytes read(c.readSize);
        ASSERT_EQ(stream.Read(read.data(), read.size(), 1), 1u);
        EXPECT_TRUE(stream.IsOk());
        EXPECT_EQ(Bytes(read.begin(), read.begin() + written.size()), written);
        // The tail must still be the file's own 0x11, so the held bytes may replace no more than
        // the 96 that were written.
        EXPECT_EQ(Bytes(read.begin() + written.size(), read.end()),
                  Bytes(read.size() - written.size(), 0x11));
    }
}
