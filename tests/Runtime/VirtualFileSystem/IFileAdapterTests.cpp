/*
 * Tests the adapter that lets an IFile object be used through an ordinary entry and accessor.
 * CreateFileEntryForIFile puts the adapter into the entry, and opening that entry makes the
 * accessor's calls reach the wrapped file. The last argument decides whether the file is owned. An
 * owned file is destroyed at the first close or, if never opened, with the last entry that refers
 * to it; a counter in each test records when.
 */
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/IFile.h"
#include "Runtime/VirtualFileSystem/IFileAdapter.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
// A file over a string that records being closed and destroyed.
class StringFile : public IFile
{
public:
    // The counter belongs to the test and is written by the destructor, so it must outlive the
    // file.
    StringFile(std::string text, int* destroyed) : m_Text(std::move(text)), m_Destroyed(destroyed) {}
    ~StringFile() override { ++*m_Destroyed; }

    bool IsOpen() const override { return m_Open; }
    bool Close() override
    {
        m_Open = false;
        return true;
    }
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        // A read past what is left is cut short and still succeeds: 8 bytes asked from position 0
        // of owned give a count of 5. The position moves here as well, so a later Read continues
        // behind a ReadAt.
        const uint64_t count =
            position < m_Text.size() ? std::min<uint64_t>(size, m_Text.size() - position) : 0;
        m_Text.copy(static_cast<char*>(buffer), count, position);
        m_Position = position + count;
        if (bytesRead != nullptr)
            *bytesRead = count;
        return true;
    }
    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        return ReadAt(m_Position, size, buffer, bytesRead);
    }
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten) override
    {
        // The text must grow first, because std::string::replace throws when the position lies
        // beyond the end. Any gap is filled with zero bytes.
        if (m_Text.size() < position + size)
            m_Text.resize(position + size);
        m_Text.replace(position, size, static_cast<const char*>(data), size);
        m_Position = position + size;
        if (bytesWritten != nullptr)
            *bytesWritten = size;
        return true;
    }
    bool Write(uint64_t size, const void* data, uint64_t* bytesWritten) override
    {
        return WriteAt(m_Position, size, data, bytesWritten);
    }
    bool Seek(int64_t offset, FileSeekOrigin origin) override
    {
        const uint64_t base = origin == FileSeekOrigin::End ? m_Text.size() : 0;
        // A negative offset wraps to a huge unsigned number, and the addition wraps it back: with
        // 7 characters, End and -3 give 4.
        m_Position = base + static_cast<uint64_t>(offset);
        return true;
    }
    uint64_t Position() const override { return m_Position; }
    bool SetLength(uint64_t length) override
    {
        m_Text.resize(length);
        return true;
    }
    uint64_t Size() const override { return m_Text.size(); }

    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
    int* m_Destroyed;
    uint64_t m_Position = 0;
    bool m_Open = true;
};

TEST(IFileAdapterTest, AccessorReadsAndWritesTheWrappedFile)
{
    int destroyed = 0;
    // Lives on the stack, so it is passed as not owned; the adapter must neither close nor destroy
    // it.
    StringFile file("wrapped", &destroyed);
    FileEntryData entry("ignored/path");
    CreateFileEntryForIFile(entry, kMemFile, &file, false);
    EXPECT_EQ(entry.handler, nullptr);
    ASSERT_NE(entry.accessorHandler, nullptr);

    {
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open(entry, FileOpenMode::ReadWrite));
        EXPECT_EQ(accessor.GetEntry().fileHandle, &file);
        EXPECT_EQ(accessor.Size(), 7u);
        char buffer[8] = {};
        uint64_t count = 0;
        EXPECT_TRUE(accessor.ReadAt(2, 5, buffer, &count));
        EXPECT_EQ(std::string(buffer, count), "apped");
        EXPECT_TRUE(accessor.Seek(-3, FileSeekOrigin::End));
        EXPECT_EQ(accessor.Position(), 4u);
        // Overwrites the last three letters from position 4, turning wrapped into wraping. Cutting
        // it to 6 then leaves the wrapin checked at the end.
        EXPECT_TRUE(accessor.Write(3, "ing", &count));
        EXPECT_TRUE(accessor.SetLength(6));
        EXPECT_TRUE(accessor.Close());
        EXPECT_EQ(accessor.GetEntry().accessorHandler, nullptr);
        EXPECT_EQ(accessor.GetEntry().fileHandle, nullptr);
    }
    EXPECT_EQ(file.Text(), "wrapin");
    EXPECT_TRUE(file.IsOpen()) << "a file the adapter does not own stays open";
    EXPECT_EQ(destroyed, 0);
}

TEST(IFileAdapterTest, OwnedFileIsClosedAndDestroyedWithTheEntry)
{
    int destroyed = 0;
    StringFile* file = NewObjectWithLabel<StringFile>(kMemFile, "owned", &destroyed);
    FileEntryData entry;
    CreateFileEntryForIFile(entry, kMemFile, file, true);
    {
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open(entry, FileOpenMode::Read));
        char buffer[8] = {};
        uint64_t count = 0;
        EXPECT_TRUE(accessor.Read(8, buffer, &count));
        EXPECT_EQ(std::string(buffer, count), "owned");
        // The accessor's destructor closes the entry: the adapter and the file go.
    }
    // The entry outside the scope is still alive, so it was the accessor's close that destroyed
    // the file.
    EXPECT_EQ(destroyed, 1);
}

TEST(IFileAdapterTest, EntriesKeptPastTheCloseAnswerFalse)
{
    int destroyed = 0;
    FileEntryData entry;
    CreateFileEntryForIFile(entry, kMemFile, NewObjectWithLabel<StringFile>(kMemFile, "owned", &destroyed),
                            true);
    FileAccessor first;
    FileAccessor second;
    ASSERT_TRUE(first.Open(entry, FileOpenMode::Read));
    // Both accessors and the entry share one adapter. Closing the first destroys the file under
    // the second, whose calls must then fail instead of reaching it.
    ASSERT_TRUE(second.Open(entry, FileOpenMode::Read));
    EXPECT_TRUE(first.Close());
    EXPECT_EQ(destroyed, 1);

    // Under the sanitizer build any of these reaching a destroyed adapter or file fails the run.
    char byte = 0;
    uint64_t count = 0;
    EXPECT_FALSE(second.Read(1, &byte, &count));
    EXPECT_EQ(second.Size(), 0u);
    EXPECT_EQ(entry.Size(), 0u);
    FileAccessor reopened;
    EXPECT_FALSE(reopened.Open(entry, FileOpenMode::Read));
    EXPECT_EQ(destroyed, 1);
}

TEST(IFileAdapterTest, OwnedFileOfAnEntryNeverOpenedGoesWithTheLastCopy)
{
    int destroyed = 0;
    {
        FileEntryData entry;
        CreateFileEntryForIFile(entry, kMemFile, NewObjectWithLabel<StringFile>(kMemFile, "x", &destroyed),
                                true);
        FileEntryData copy(entry);
        // Moving the original entry away drops one of two references. The copy still reaches the
        // file, which goes when the copy does at the end of the scope.
        entry.SetPath("elsewhere");
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(copy.Size(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(IFileAdapterTest, RebindingAnEntryReleasesItsPreviousAdapter)
{
    int destroyed = 0;
    // Shares the counter with the owned file but is still alive at the check below, so the 1 found
    // there can come only from the owned one. Being declared before the entry, it also outlives
    // it.
    StringFile borrowed("borrowed", &destroyed);
    FileEntryData entry;
    CreateFileEntryForIFile(entry, kMemFile, NewObjectWithLabel<StringFile>(kMemFile, "owned", &destroyed),
                            true);
    CreateFileEntryForIFile(entry, kMemFile, &borrowed, false);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(entry.Size(), 8u);
}
} // namespace
