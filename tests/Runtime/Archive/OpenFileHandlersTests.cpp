// The archive and memory file systems serve an entry's reads, writes and
// positioning from the file it has open; both must answer alike when it has none.

#include "ArchiveFileTestFixture.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
using namespace archive_fixture;

// Five bytes, held by both file systems. The offsets, lengths and expected slices in the tests
// below are worked out from this text.
const std::string kStoredText = "hello";

class OpenFileHandlersTest : public ArchiveFileTest
{
protected:
    // One handler with the path its copy of the text has there. The name goes into each failure
    // message, since both handlers run through the same checks.
    struct Served
    {
        const char* name;
        FileSystemHandler* handler;
        const char* path;
    };

    void SetUp() override
    {
        const Bytes text(kStoredText.begin(), kStoredText.end());
        // The archive has one entry that spans the whole chunk: offset 0, size 5, flags 0, name
        // "f". Mounted under the root "/bundle", it is reached as "/bundle/f".
        const std::string archivePath =
            WriteFile("stored", CurrentArchive(Chunk(text, 4096, kLz4), {{0, text.size(), 0, "f"}}));
        ASSERT_TRUE(m_Archive.MountArchive(archivePath.c_str(), nullptr));

        // The memory file is filled through an ordinary open, write and close. It is closed again
        // here so that each test starts with no file open on either handler.
        FileEntryData entry = Entry(m_Memory, "mem:/f");
        ASSERT_TRUE(m_Memory.Open(entry, FileOpenMode::Write, 0));
        ASSERT_TRUE(m_Memory.Write(entry, text.size(), text.data(), nullptr));
        ASSERT_TRUE(m_Memory.Close(entry));
    }

    // Makes an entry that belongs to the handler but has no file open. The path is set before
    // InitEntry is called with the entry.
    static FileEntryData Entry(FileSystemHandler& handler, const char* path)
    {
        FileEntryData entry;
        std::strcpy(entry.path, path);
        handler.InitEntry(entry);
        return entry;
    }

    // The pointers lead to the fixture's own members, so the returned array must not be kept
    // beyond the test.
    std::array<Served, 2> Handlers()
    {
        return {Served{"archive", &m_Archive, "/bundle/f"}, Served{"memory", &m_Memory, "mem:/f"}};
    }

    // Checks every operation on an entry that has no open file. The ranges asked for lie within
    // the five stored bytes, so a refused read is due to the missing file and not to a bad range.
    static void ExpectNoOpenFileAnswers(const Served& served, FileEntryData& entry)
    {
        FileSystemHandler& handler = *served.handler;
        char buffer[8] = {};
        EXPECT_FALSE(handler.Read(entry, 3, buffer, nullptr)) << served.name;
        EXPECT_FALSE(handler.ReadAt(entry, 0, 3, buffer, nullptr)) << served.name;
        EXPECT_FALSE(handler.Write(entry, 3, "xyz", nullptr)) << served.name;
        EXPECT_FALSE(handler.WriteAt(entry, 0, 3, "xyz", nullptr)) << served.name;
        EXPECT_FALSE(handler.Seek(entry, 1, FileSeekOrigin::Begin)) << served.name;
        // A length change that got through would show in the size check below, which comes after
        // all the refused changes.
        EXPECT_FALSE(handler.SetLength(entry, 0)) << served.name;
        EXPECT_EQ(handler.Position(entry), 0u) << served.name;
        // The size is still known from the stored file.
        EXPECT_EQ(handler.Size(entry), kStoredText.size()) << served.name;
        // Closing without an open file is reported as a failure too, so a second Close on the same
        // entry gives false.
        EXPECT_FALSE(handler.Close(entry)) << served.name;
    }

    // Reads through a fresh entry of its own, so the result does not depend on the state of the
    // entry a test is working with.
    static std::string ReadAll(const Served& served)
    {
        FileEntryData entry = Entry(*served.handler, served.path);
        if (!served.handler->Open(entry, FileOpenMode::Read, 0))
            return "<not opened>";
        // Sixteen bytes are more than the file has, so the read comes back short: got is 5 and the
        // text is cut to "hello".
        std::string text(16, '\0');
        uint64_t got = 0;
        served.handler->Read(entry, text.size(), text.data(), &got);
        served.handler->Close(entry);
        text.resize(got);
        return text;
    }

    ArchiveFileSystem m_Archive{"/bundle"};
    MemoryFileSystem m_Memory{"mem:/"};
};

TEST_F(OpenFileHandlersTest, EntriesNeverOpenedOrAlreadyClosedAnswerFalse)
{
    for (const Served& served : Handlers())
    {
        FileEntryData entry = Entry(*served.handler, served.path);
        ExpectNoOpenFileAnswers(served, entry);

        ASSERT_TRUE(served.handler->Open(entry, FileOpenMode::Read, 0)) << served.name;
        ASSERT_TRUE(served.handler->Close(entry)) << served.name;
        // An entry that has been opened and closed must answer exactly like one that was never
        // opened, so the same checks run again on it.
        ExpectNoOpenFileAnswers(served, entry);
        EXPECT_EQ(ReadAll(served), kStoredText) << served.name;
    }
}

TEST_F(OpenFileHandlersTest, AFileOpenForReadingIsServedAndRefusesChanges)
{
    for (const Served& served : Handlers())
    {
        FileSystemHandler& handler = *served.handler;
        FileEntryData entry = Entry(handler, served.path);
        ASSERT_TRUE(handler.Open(entry, FileOpenMode::Read, 0)) << served.name;

        char buffer[8] = {};
        uint64_t got = 0;
        // Two back from the end of five bytes is position 3. The read then asks for 8 bytes, gets
        // the 2 that are left, and still counts as a success.
        EXPECT_TRUE(handler.Seek(entry, -2, FileSeekOrigin::End)) << served.name;
        EXPECT_EQ(handler.Position(entry), kStoredText.size() - 2) << served.name;
        EXPECT_TRUE(handler.Read(entry, sizeof(buffer), buffer, &got)) << served.name;
        EXPECT_EQ(std::string(buffer, got), "lo") << served.name;
        // ReadAt takes its own offset: 3 bytes from offset 1 of "hello" are "ell", although the
        // read before it had reached the end.
        EXPECT_TRUE(handler.ReadAt(entry, 1, 3, buffer, &got)) << served.name;
        EXPECT_EQ(std::string(buffer, got), "ell") << served.name;

        EXPECT_FALSE(handler.Write(entry, 3, "xyz", nullptr)) << served.name;
        EXPECT_FALSE(handler.WriteAt(entry, 0, 3, "xyz", nullptr)) << served.name;
        EXPECT_FALSE(handler.SetLength(entry, 0)) << served.name;
        EXPECT_EQ(handler.Size(entry), kStoredText.size()) << served.name;
        EXPECT_TRUE(handler.Close(entry)) << served.name;
        // The size alone would not show bytes overwritten in place, so the content is read again
        // after the refused writes.
        EXPECT_EQ(ReadAll(served), kStoredText) << served.name;
    }
}
} // namespace
