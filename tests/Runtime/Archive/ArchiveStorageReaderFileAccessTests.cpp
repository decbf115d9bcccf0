#include "ArchiveFileTestFixture.h"
#include "ProcessFileProbe.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
using namespace archive_fixture;
using ArchiveStorageReaderFileAccessTest = ArchiveFileTest;
using process_file_probe::HasOpenDescriptor;
using process_file_probe::IsMapped;

// The file is held by its descriptor while somebody uses the archive, and
// never mapped: a mapping would fault where the file shrank under it.
TEST_F(ArchiveStorageReaderFileAccessTest, ALocalArchiveHoldsItsFileOnlyWhileOpenAndNeverMapsIt)
{
    const Bytes data = MakeData(50000, 3);
    const std::string path = WriteFile("a", CurrentArchive(Chunk(data, 16384, kLz4), {}));
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(path.c_str(), 0), 0);
    EXPECT_TRUE(HasOpenDescriptor(path));
    ASSERT_TRUE(reader->OpenFile());
    reader->CloseFile();
    EXPECT_TRUE(HasOpenDescriptor(path));

    reader->CloseFile();
    EXPECT_FALSE(HasOpenDescriptor(path));

    ASSERT_TRUE(reader->OpenFile());
    Bytes out(20000);
    uint64_t got = 0;
    ASSERT_TRUE(reader->Read(10000, out.size(), out.data(), &got));
    ASSERT_EQ(got, out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 10000));
    EXPECT_FALSE(IsMapped(path));
    reader->CloseFile();
}

// A download still arriving: bytes appended after the archive was opened
// are read like the others.
TEST_F(ArchiveStorageReaderFileAccessTest, BytesAppendedAfterOpeningAreReadThroughTheHandle)
{
    struct Case
    {
        const char* name;
        uint16_t lastBlockFlags;
        // Where the read starts inside the last block, and how long it is; each
        // read needs some of the block's last stored bytes.
        uint64_t offset;
        uint64_t length;
    };
    const Case cases[] = {
        {"whole LZ4 chunk", kLz4, 0, 32768},
        {"part of an LZ4 chunk", kLz4, 1000, 5000},
        {"whole LZMA chunk", kLzma, 0, 32768},
        {"stored block", kStored, 0, 32768},
        {"streamed LZMA block", kLzma | kStreamed, 2000, 30768},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes data = MakeData(65536, 11);
        std::vector<Block> blocks = {Encode(Bytes(data.begin(), data.begin() + 32768), kLz4),
                                     Encode(Bytes(data.begin() + 32768, data.end()), c.lastBlockFlags)};
        const Bytes archive = CurrentArchive(blocks, {});
        const size_t missing = 100;
        const std::string path = WriteFile(c.name, Bytes(archive.begin(), archive.end() - missing));
        ArchiveStorageReader* reader = NewReader();
        ASSERT_EQ(reader->InitializeFromPath(path.c_str(), 0), 0);

        const uint64_t position = 32768 + c.offset;
        Bytes out(c.length);
        uint64_t got = 0;
        ASSERT_TRUE(reader->Read(position, out.size(), out.data(), &got));
        EXPECT_LT(got, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + got, data.begin() + position));

        {
            std::ofstream stream(path, std::ios::binary | std::ios::app);
            stream.write(reinterpret_cast<const char*>(archive.data() + archive.size() - missing), missing);
        }
        ASSERT_TRUE(reader->Read(position, out.size(), out.data(), &got));
        ASSERT_EQ(got, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + position));
        reader->CloseFile();
    }
}

// A bundle file rewritten in place while its archive is open (a download
// storing it again): reads of bytes that are gone come back short or fail,
// and never take the process down.
TEST_F(ArchiveStorageReaderFileAccessTest, AFileTruncatedInPlaceWhileOpenReadsShortInsteadOfCrashing)
{
    const Bytes data = MakeData(1 << 20, 7);
    for (uint16_t flags : {kLz4, kStored})
    {
        SCOPED_TRACE(flags == kLz4 ? "LZ4 chunks" : "stored block");
        const std::string name = flags == kLz4 ? "lz4" : "stored";
        const std::string file = WriteFile(name, CurrentArchive(Chunk(data, 65536, flags), {}));
        ArchiveStorageReader* reader = NewReader();
        ASSERT_EQ(reader->InitializeFromPath(file.c_str(), 0), 0);
        ASSERT_TRUE(reader->OpenFile());
        std::filesystem::resize_file(file, 4096);
        Bytes out(data.size());
        uint64_t got = 0;
        if (reader->Read(0, out.size(), out.data(), &got))
        {
            EXPECT_LT(got, out.size());
        }
        reader->CloseFile();
    }
}

// Users coming and going while others read must never take the file away
// from under a read, nor make a read see different bytes.
TEST_F(ArchiveStorageReaderFileAccessTest, ReadsStayCorrectWhileOtherUsersOpenAndClose)
{
    const Bytes data = MakeData(1 << 20, 5);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 65536, kLz4), {})).c_str(), 0),
        0);
    std::atomic<int> mismatches{0};
    std::atomic<bool> reading{true};
    std::thread churn(
        [&]
        {
            while (reading.load())
            {
                if (!reader->OpenFile())
                    ++mismatches;
                reader->CloseFile();
            }
        });
    std::vector<std::thread> readers;
    for (uint32_t t = 0; t < 4; ++t)
    {
        readers.emplace_back(
            [&, t]
            {
                uint32_t state = t * 104729 + 3;
                Bytes out(200000);
                for (int i = 0; i < 80; ++i)
                {
                    state = state * 1664525u + 1013904223u;
                    // Whole chunks as well as pieces that cross them.
                    const uint64_t position = i % 2 == 0 ? (state % 16) * 65536 : state % data.size();
                    const uint64_t length = i % 2 == 0 ? 65536 : 1 + (state >> 8) % out.size();
                    uint64_t got = 0;
                    if (!reader->Read(position, length, out.data(), &got) ||
                        got != std::min<uint64_t>(length, data.size() - position) ||
                        !std::equal(out.begin(), out.begin() + got, data.begin() + position))
                        ++mismatches;
                }
            });
    }
    for (std::thread& thread : readers)
        thread.join();
    reading.store(false);
    churn.join();
    EXPECT_EQ(mismatches.load(), 0);
    reader->CloseFile();
    EXPECT_FALSE(HasOpenDescriptor(PathOf("a")));
}
} // namespace
