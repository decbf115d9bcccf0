/*
 * Checks how GI data files are named, found and streamed. The naming tests need no files; the
 * others use the fixture's temporary folder or an archive mounted in memory. OpenGIFile is tested
 * for where it looks and what it logs. OrvexGeoStream is tested by changing a file behind its
 * back, which shows whether bytes came from its page window or from the file.
 */
#include "GIDataFixture.h"

#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <fstream>

using namespace gitest;

TEST(GIFileNames, NameTheHashsDigitsUnderItsFirstTwo)
{
    // The two arguments are the first and the last byte of the id; the bytes between are zero.
    // Sixteen bytes give 32 digits.
    Id id = MakeId(0x3f, 0xa2);
    std::string digits = "3f0000000000000000000000000000a2";
    EXPECT_EQ(GetGIFileName(HashOf(id), "rsc.neo"), "3f/" + digits + ".rsc.neo");
    EXPECT_EQ(GetGIPlatformExtension("iws"), "iws.neo");
}

TEST(GIFileNames, PlatformTagsByIndex)
{
    struct Case
    {
        int platform;
        const char* tag;
    };
    // Index -1 gives the same tag as 5, while other indices outside the table, such as 6 and -2,
    // give "nil".
    for (Case c : {Case{0, "ref"}, Case{1, "sse"}, Case{2, "nil"}, Case{3, "ps3"}, Case{4, "nil"},
                   Case{5, "neo"}, Case{-1, "neo"}, Case{6, "nil"}, Case{-2, "nil"}})
        EXPECT_STREQ(GetGIPlatformTag(c.platform), c.tag) << c.platform;
}

TEST_F(GIDataTest, AFileMissingInsideTheArchiveIsTriedInLightmapsTwoLevelsUp)
{
    MemoryFileSystem archive("archive:/");
    GetFileSystem()->Mount(&archive);
    {
        // The inner scope closes the writer before the same file is opened for reading.
        FileAccessor writer;
        ASSERT_TRUE(writer.Open("archive:/CAB-level/Lightmaps/3f/only.vis", FileOpenMode::Write));
        uint64_t written = 0;
        writer.Write(4, "abcd", &written);
    }
    FileAccessor file;
    // Going two levels up from GI/Town leads to archive:/CAB-level, and Lightmaps/3f/only.vis
    // below it is the file just written. The first miss must not be logged when the second try
    // succeeds.
    EXPECT_TRUE(OpenGIFile(file, "archive:/CAB-level/GI/Town", "3f/only.vis", false));
    EXPECT_EQ(file.Size(), 4u);
    EXPECT_TRUE(log.Take().empty());

    FileAccessor missing;
    EXPECT_FALSE(OpenGIFile(missing, "archive:/CAB-level/GI/Town", "3f/none.vis", false));
    // Two places were tried, but there is one message, and it names the relative path that was
    // asked for.
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Failed opening GI file: '3f/none.vis'.\n"});
    // The archive is a local object, so it has to be unmounted before it goes out of scope.
    GetFileSystem()->Unmount(&archive);
}

TEST_F(GIDataTest, ADirectoryOutsideTheArchiveIsNeverRetried)
{
    // Two levels above the fixture's directory is the temporary folder itself, so this file lies
    // exactly where a retry would find it.
    std::filesystem::create_directories(m_Folder / "Lightmaps/3f");
    WriteFile(m_Folder / "Lightmaps/3f/only.vis", Bytes(4, 1));
    FileAccessor file;
    EXPECT_FALSE(OpenGIFile(file, directory, "3f/only.vis", false));
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Failed opening GI file: '3f/only.vis'.\n"});
    // The last argument silences the message but not the failure.
    EXPECT_FALSE(OpenGIFile(file, directory, "3f/only.vis", true));
    EXPECT_TRUE(log.Take().empty()) << "quiet";
}

TEST_F(GIDataTest, ARelativeDirectoryIsTakenFromTheCurrentDirectory)
{
    Put(MakeId(0x3f), "vis", VisibilityFile(Bytes(3, 1)));
    GetFileSystem()->SetCurrentDirectory(m_Folder.Path());
    FileAccessor file;
    EXPECT_TRUE(OpenGIFile(file, "GI/Town", NameOf(MakeId(0x3f), "vis"), false));
    // The three bytes given to VisibilityFile make a file of seven, as it puts four of its own
    // with them.
    EXPECT_EQ(file.Size(), 7u);
}

TEST_F(GIDataTest, StreamReadsWithinAPageComeFromTheWindowAndReadsAcrossOneFromTheFile)
{
    std::string path = m_Folder / "window.bin";
    // Three pages of 4096 bytes, so the reads below can stay within a page, cross into the next
    // and run past the end.
    Bytes bytes(3 * 4096);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    WriteFile(path, bytes);
    FileAccessor file;
    ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::Read));
    OrvexGeoStream stream(&file);

    uint8_t four[4];
    // Bytes 4092 to 4095 are the last of page 0, so this read fills the window without crossing
    // into page 1.
    stream.SetPosition(4092);
    ASSERT_EQ(stream.Read(four, 4, 1), 1u);
    EXPECT_EQ(std::memcmp(four, &bytes[4092], 4), 0);
    EXPECT_EQ(stream.GetPosition(), 4096u);

    // Change the file under the stream: what the window holds stays old, a
    // read across the page boundary sees the file.
    Bytes changed = bytes;
    // Inverting makes every byte differ from its old value, so a comparison shows which of the two
    // sources was read.
    for (uint8_t& b : changed)
        b = uint8_t(~b);
    {
        // Opening for both input and output keeps the file's contents and length; output alone
        // would truncate it under the open stream.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(changed.data()), std::streamsize(changed.size()));
    }
    stream.SetPosition(0);
    // Read returns whole elements, not bytes: two elements of two bytes give 2.
    ASSERT_EQ(stream.Read(four, 2, 2), 2u);
    EXPECT_EQ(std::memcmp(four, &bytes[0], 4), 0) << "page 0 is in the window";
    uint8_t six[6];
    // Bytes 4094 to 4099 lie on pages 0 and 1, so the window cannot serve them.
    stream.SetPosition(4094);
    ASSERT_EQ(stream.Read(six, 6, 1), 1u);
    EXPECT_EQ(std::memcmp(six, &changed[4094], 6), 0) << "read straight from the file";
    EXPECT_TRUE(stream.IsOk());

    // Past the end: the whole elements that arrived, and the stream stays failed.
    stream.SetPosition(3 * 4096 - 2);
    // Two bytes are left before the end, so two of the four one-byte elements arrive.
    EXPECT_EQ(stream.Read(four, 1, 4), 2u);
    EXPECT_FALSE(stream.IsOk());
    stream.SetPosition(0);
    // Reading works again after the move, but the failure is remembered: IsOk covers the stream's
    // whole life, not the last call.
    EXPECT_EQ(stream.Read(four, 4, 1), 1u);
    EXPECT_FALSE(stream.IsOk());
}

TEST_F(GIDataTest, StreamWritesCollectInTheWindowAndReadBytesAreNeverWrittenBack)
{
    std::string path = m_Folder / "written.bin";
    WriteFile(path, Bytes(16, 0x11));
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::ReadWrite));
        // Declared after the file and so destroyed before it, which lets the stream write out what
        // it still holds while the file is open.
        OrvexGeoStream stream(&file);
        uint8_t four[4];
        ASSERT_EQ(stream.Read(four, 4, 1), 1u);
        // Another writer changes the file while the stream holds its page.
        WriteFile(path, Bytes(16, 0x22));
    }
    std::ifstream changed(path, std::ios::binary);
    // Had the stream written its page back on destruction, the old 0x11 bytes would have returned.
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(changed), {}), Bytes(16, 0x22));

    Bytes large(5000, 0x44);
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), FileOpenMode::Write));
        OrvexGeoStream stream(&file);
        EXPECT_EQ(stream.Write("abc", 1, 3), 3u);
        EXPECT_EQ(stream.Write("de", 2, 1), 1u);
        // The five bytes collected so far have to reach the file ahead of this block, or the order
        // on disk would be wrong.
        EXPECT_EQ(stream.Write(large.data(), large.size(), 1), 1u) << "larger than the window: straight out";
        // 3 + 2 + 5000: the position counts bytes still in the window as well as those already
        // written.
        EXPECT_EQ(stream.GetPosition(), 5005u);
    }
    std::ifstream written(path, std::ios::binary);
    Bytes expected = {'a', 'b', 'c', 'd', 'e'};
    expected.insert(expected.end(), large.begin(), large.end());
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(written), {}), expected);
}
