/*
 * Drives FileStream over real files in a temporary folder and compares what the stream reports
 * with what a separate std::ifstream finds on disk. The fixture opens streams by name and passes
 * std::string contents through byte arrays, so a test can check the disk at moments when buffered
 * bytes must, or must not yet, have arrived. Failures are matched by the class of the raised
 * exception. The last test opens /dev/full, so it needs a platform that has that device.
 */
#include "platform/brisol/ByteArray.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/File.h"
#include "platform/brisol/FileStream.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace brisol::testing
{
namespace
{

// Null stands for a call that raised nothing, so comparing the result with nullptr asserts
// success. Only ScriptException is caught; any other exception passes through to the test
// framework and fails the test.
const Class* ClassRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

// Takes the length from the string's size, not from a terminator, so zero bytes inside the text
// count too.
Ref<Array> Bytes(const std::string& text)
{
    return NewByteArray({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Reads through its own handle, so bytes still held in a stream's buffer do not show. A missing
// file also gives an empty string, which means that "" alone does not prove the file exists.
std::string OnDisk(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class FileStreamTest : public ::testing::Test
{
protected:
    // Creation and opening are separate steps: New makes the object and ctor opens the file. If
    // ctor raises, the exception leaves before the return, and a Ref the caller meant to assign
    // keeps its old value.
    Ref<FileStream> Open(const char* name, FileMode mode, FileAccess access = FileAccess::ReadWrite)
    {
        Ref<FileStream> stream = New<FileStream>();
        stream->ctor(NewStringFromUTF8((m_Folder / name).c_str()), mode, access);
        return stream;
    }
    void Write(const Ref<FileStream>& stream, const std::string& text)
    {
        stream->Write(Bytes(text), 0, static_cast<int32_t>(text.size()));
    }
    // Sizes the buffer from the length, then rewinds and expects a single Read to deliver
    // everything; a short read shows up as a shorter string. The position is left at the end, so a
    // following Write adds to the file.
    std::string ReadAll(const Ref<FileStream>& stream)
    {
        Ref<Array> buffer = NewArray(ClassOf<uint8_t>(), static_cast<size_t>(stream->get_Length()));
        stream->set_Position(0);
        const int32_t got = stream->Read(buffer, 0, static_cast<int32_t>(buffer->GetLength()));
        return std::string(buffer->GetData(), static_cast<size_t>(got));
    }

    // The framework builds a new fixture for each test, so each test gets its own folder object.
    TemporaryFolder m_Folder;
};

// Each row writes one X to a file that was absent or held "old", and the result tells the modes
// apart: "X" means created or emptied, "Xld" means kept and written from offset 0, "oldX" means
// written at the end.
TEST_F(FileStreamTest, EachModeCreatesTruncatesOrKeepsAsItsName)
{
    struct Case
    {
        FileMode mode;
        bool fileExists;
        const Class* raised; // null when it opens
        // Null when no file may exist afterwards. Where opening fails on an existing file, this is
        // the untouched content, as in the CreateNew row that expects "old".
        const char* afterWritingX;
    };
    const Case cases[] = {
        {FileMode::CreateNew, false, nullptr, "X"},
        {FileMode::CreateNew, true, ClassOf<IOException>(), "old"},
        {FileMode::Create, true, nullptr, "X"},
        {FileMode::Open, false, ClassOf<FileNotFoundException>(), nullptr},
        {FileMode::Open, true, nullptr, "Xld"},
        {FileMode::OpenOrCreate, false, nullptr, "X"},
        {FileMode::OpenOrCreate, true, nullptr, "Xld"},
        {FileMode::Truncate, true, nullptr, "X"},
        {FileMode::Truncate, false, ClassOf<FileNotFoundException>(), nullptr},
        {FileMode::Append, true, nullptr, "oldX"},
        {FileMode::Append, false, nullptr, "X"},
    };
    for (const Case& modeCase : cases)
    {
        const std::filesystem::path path = m_Folder / "mode.txt";
        // All rows share one path, so the previous row's file has to go first. Removing a file
        // that is not there is no error.
        std::filesystem::remove(path);
        if (modeCase.fileExists)
            std::ofstream(path, std::ios::binary) << "old";
        // Append together with ReadWrite is refused, as the misuse test checks, so the Append rows
        // ask for Write alone.
        const FileAccess access = modeCase.mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite;
        // Stays null when Open raises inside the lambda, which is how the write below is skipped
        // for the failing rows.
        Ref<FileStream> stream;
        EXPECT_EQ(ClassRaisedBy([&] { stream = Open("mode.txt", modeCase.mode, access); }), modeCase.raised)
            << int(modeCase.mode) << " " << modeCase.fileExists;
        if (stream)
        {
            Write(stream, "X");
            stream->Close();
        }
        if (modeCase.afterWritingX != nullptr)
            EXPECT_EQ(OnDisk(path), modeCase.afterWritingX) << int(modeCase.mode) << " " << modeCase.fileExists;
        else
            EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(FileStreamTest, BufferedWritesReachTheFileAtFlushCloseAndBeforeAnyRead)
{
    Ref<FileStream> stream = Open("buffered.txt", FileMode::Create);
    Write(stream, "head,");
    // The five bytes are still buffered, so the disk shows an empty file while length and position
    // already count them.
    EXPECT_EQ(OnDisk(m_Folder / "buffered.txt"), "");
    EXPECT_EQ(stream->get_Length(), 5);
    EXPECT_EQ(stream->get_Position(), 5);
    Write(stream, "tail");
    // Pending bytes must go out before the read, or the result would fall short of "head,tail".
    // ReadAll stops at position 9, so the "!" lands at the end.
    EXPECT_EQ(ReadAll(stream), "head,tail");
    Write(stream, "!");
    stream->Flush();
    EXPECT_EQ(OnDisk(m_Folder / "buffered.txt"), "head,tail!");
    // Reading on from the middle, then at the end.
    stream->set_Position(5);
    Ref<Array> buffer = NewArray(ClassOf<uint8_t>(), 8);
    // The file holds ten bytes, so from position 5 only five are left although six are asked for.
    // They go in at index 2 of the buffer, leaving the first two bytes alone.
    EXPECT_EQ(stream->Read(buffer, 2, 6), 5);
    EXPECT_EQ(std::string(buffer->GetData() + 2, 5), "tail!");
    // At the end of the file Read returns 0 and does not raise.
    EXPECT_EQ(stream->Read(buffer, 0, 8), 0);
    stream->Close();
    // Closing a closed stream has to be harmless.
    stream->Close();
}

// The small pieces are two to six bytes long and come to 588,890 bytes, so a buffer that fills
// partway through a piece must neither lose nor reorder bytes.
TEST_F(FileStreamTest, ManySmallWritesAndOneLargeOneArriveWholeAndInOrder)
{
    Ref<FileStream> stream = Open("large.txt", FileMode::Create);
    std::string expected;
    for (int index = 0; index < 100000; ++index)
    {
        const std::string piece = std::to_string(index) + "\n";
        Write(stream, piece);
        expected += piece;
    }
    // More than three buffers long and not a whole multiple of one. Small pieces still buffered at
    // this point have to reach the file before it.
    const std::string large(3 * FileStream::kBufferSize + 7, 'L');
    Write(stream, large);
    expected += large;
    stream->Close();
    EXPECT_EQ(OnDisk(m_Folder / "large.txt"), expected);
}

// Both streams open while the file is empty. Had each kept its own offset, "two" would overwrite
// "one" at 0 and "three" would overwrite "two" at 4; the expected text needs every write to go to
// the current end of the file.
TEST_F(FileStreamTest, AppendingStreamsEachAddAtTheEnd)
{
    Ref<FileStream> first = Open("log.txt", FileMode::Append, FileAccess::Write);
    Ref<FileStream> second = Open("log.txt", FileMode::Append, FileAccess::Write);
    Write(first, "one\n");
    // Puts "one" on disk before the second stream writes; left in the buffer, it would arrive
    // after "two".
    first->Flush();
    Write(second, "two\n");
    second->Close();
    Write(first, "three\n");
    first->Close();
    EXPECT_EQ(OnDisk(m_Folder / "log.txt"), "one\ntwo\nthree\n");
}

TEST_F(FileStreamTest, AStreamDroppedWithoutClosingKeepsItsBytes)
{
    // The only reference is a temporary that ends with this statement, so the bytes must be
    // written out by the stream's release, before the next line looks at the disk.
    Write(Open("dropped.txt", FileMode::Create), "kept");
    EXPECT_EQ(OnDisk(m_Folder / "dropped.txt"), "kept");
}

TEST_F(FileStreamTest, MisuseRaisesTheStreamExceptions)
{
    // The unnamed ofstream closes at the end of the statement, so the three bytes are on disk
    // before a stream opens the file.
    std::ofstream(m_Folder / "file.txt") << "abc";
    const Ref<String> path = NewStringFromUTF8((m_Folder / "file.txt").c_str());
    auto opened = [&](FileMode mode, FileAccess access)
    {
        Ref<FileStream> stream = New<FileStream>();
        return ClassRaisedBy([&] { stream->ctor(path, mode, access); });
    };
    // Known values that do not go together raise ArgumentException: Append takes Write only, and
    // Create and Truncate need write access. Values outside the enums raise
    // ArgumentOutOfRangeException instead.
    EXPECT_EQ(opened(FileMode::Append, FileAccess::ReadWrite), ClassOf<ArgumentException>());
    EXPECT_EQ(opened(FileMode::Create, FileAccess::Read), ClassOf<ArgumentException>());
    EXPECT_EQ(opened(FileMode::Truncate, FileAccess::Read), ClassOf<ArgumentException>());
    EXPECT_EQ(opened(static_cast<FileMode>(0), FileAccess::Read), ClassOf<ArgumentOutOfRangeException>());
    EXPECT_EQ(opened(FileMode::Open, static_cast<FileAccess>(4)), ClassOf<ArgumentOutOfRangeException>());
    EXPECT_EQ(ClassRaisedBy([&] { New<FileStream>()->ctor(nullptr, FileMode::Open); }),
              ClassOf<ArgumentNullException>());
    EXPECT_EQ(ClassRaisedBy([&] { New<FileStream>()->ctor(NewStringFromUTF8(""), FileMode::Open); }),
              ClassOf<ArgumentException>());
    // The path names a folder, which exists but cannot be opened as a file, so this is not a
    // FileNotFoundException.
    EXPECT_EQ(ClassRaisedBy([&] { New<FileStream>()->ctor(NewStringFromUTF8(m_Folder.Path().c_str()), FileMode::Open); }),
              ClassOf<IOException>());
    // Create makes the file but not its parent folder, so a missing parent counts as not found.
    EXPECT_EQ(ClassRaisedBy([&] { Open("absent/deeper.txt", FileMode::Create); }), ClassOf<FileNotFoundException>());

    Ref<FileStream> reader = Open("file.txt", FileMode::Open, FileAccess::Read);
    EXPECT_TRUE(reader->get_CanRead());
    EXPECT_FALSE(reader->get_CanWrite());
    EXPECT_EQ(ClassRaisedBy([&] { Write(reader, "x"); }), ClassOf<NotSupportedException>());
    Ref<Array> buffer = NewArray(ClassOf<uint8_t>(), 4);
    // Index 2 plus count 3 runs past the four-byte buffer: each value is valid alone, hence
    // ArgumentException. Negative values raise the out-of-range class.
    EXPECT_EQ(ClassRaisedBy([&] { reader->Read(buffer, 2, 3); }), ClassOf<ArgumentException>());
    EXPECT_EQ(ClassRaisedBy([&] { reader->Read(buffer, -1, 1); }), ClassOf<ArgumentOutOfRangeException>());
    EXPECT_EQ(ClassRaisedBy([&] { reader->Read(buffer, 0, -1); }), ClassOf<ArgumentOutOfRangeException>());
    // The null buffer is refused even though zero bytes are asked for.
    EXPECT_EQ(ClassRaisedBy([&] { reader->Read(nullptr, 0, 0); }), ClassOf<ArgumentNullException>());
    EXPECT_EQ(ClassRaisedBy([&] { reader->set_Position(-1); }), ClassOf<ArgumentOutOfRangeException>());
    reader->Close();
    // After Close the capability query still answers, with false, while Read and get_Length raise.
    EXPECT_FALSE(reader->get_CanRead());
    EXPECT_EQ(ClassRaisedBy([&] { reader->Read(buffer, 0, 1); }), ClassOf<ObjectDisposedException>());
    EXPECT_EQ(ClassRaisedBy([&] { reader->get_Length(); }), ClassOf<ObjectDisposedException>());

    Ref<FileStream> writer = Open("file.txt", FileMode::Open, FileAccess::Write);
    EXPECT_EQ(ClassRaisedBy([&] { writer->Read(buffer, 0, 1); }), ClassOf<NotSupportedException>());
}

// /dev/full opens normally but fails each write for lack of space. The small Write only fills the
// buffer, so the error first appears at Close or Flush.
TEST_F(FileStreamTest, AFailedWriteRaisesOnceAndStillClosesTheFile)
{
    Ref<FileStream> full = New<FileStream>();
    full->ctor(NewStringFromUTF8("/dev/full"), FileMode::Open, FileAccess::Write);
    Write(full, "lost");
    EXPECT_EQ(ClassRaisedBy([&] { full->Close(); }), ClassOf<IOException>());
    // The stream counts as closed even though Close raised, and the second Close does not try the
    // lost bytes again.
    EXPECT_FALSE(full->get_CanWrite());
    EXPECT_EQ(ClassRaisedBy([&] { full->Close(); }), nullptr);

    Ref<FileStream> flushed = New<FileStream>();
    flushed->ctor(NewStringFromUTF8("/dev/full"), FileMode::Open, FileAccess::Write);
    Write(flushed, "lost");
    EXPECT_EQ(ClassRaisedBy([&] { flushed->Flush(); }), ClassOf<IOException>());
    // The failed Flush must have dropped the buffered bytes, or Close would try them again and
    // raise a second time.
    EXPECT_EQ(ClassRaisedBy([&] { flushed->Close(); }), nullptr);
}

} // namespace
} // namespace brisol::testing
