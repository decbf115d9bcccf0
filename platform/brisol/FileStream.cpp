/*
 * Implements a file stream that gathers writes in m_Pending and sends them to the descriptor
 * later, while reads go straight to the file. Both constructors lead to Open, which checks the
 * arguments and sets m_Descriptor last; a negative descriptor means closed. Since the kernel's
 * file offset knows nothing of buffered bytes, Read, the length and the position call WritePending
 * before they touch the descriptor. Close and the destructor write out what is left, but only
 * Close reports a failure.
 */
#include "platform/brisol/FileStream.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BRISOL_REGISTER_ENUM(brisol::FileMode, ::brisol::kCoreLibraryImageName, "System.IO", "FileMode")
{
    c.Value("CreateNew", brisol::FileMode::CreateNew);
    c.Value("Create", brisol::FileMode::Create);
    c.Value("Open", brisol::FileMode::Open);
    c.Value("OpenOrCreate", brisol::FileMode::OpenOrCreate);
    c.Value("Truncate", brisol::FileMode::Truncate);
    c.Value("Append", brisol::FileMode::Append);
}

BRISOL_REGISTER_ENUM(brisol::FileAccess, ::brisol::kCoreLibraryImageName, "System.IO", "FileAccess")
{
    c.Value("Read", brisol::FileAccess::Read);
    c.Value("Write", brisol::FileAccess::Write);
    c.Value("ReadWrite", brisol::FileAccess::ReadWrite);
}

namespace brisol
{

BRISOL_REGISTER(FileStream, kCoreLibraryImageName, "System.IO")
void FileStream::Bind(ClassBuilder<FileStream>& c)
{
    c.Interface<IDisposable>();
    // The member function is overloaded, so the cast picks which signature each \".ctor\" entry
    // binds.
    c.Method<static_cast<void (FileStream::*)(Ref<String>, FileMode)>(&FileStream::ctor)>(".ctor");
    c.Method<static_cast<void (FileStream::*)(Ref<String>, FileMode, FileAccess)>(&FileStream::ctor)>(".ctor");
    c.Method<&FileStream::get_CanRead>("get_CanRead");
    c.Method<&FileStream::get_CanWrite>("get_CanWrite");
    c.Method<&FileStream::get_Length>("get_Length");
    c.Method<&FileStream::get_Position>("get_Position");
    c.Method<&FileStream::set_Position>("set_Position");
    c.Method<&FileStream::Read>("Read");
    c.Method<&FileStream::Write>("Write");
    c.Method<&FileStream::Flush>("Flush");
    c.Method<&FileStream::Close>("Close");
    c.Method<&FileStream::Dispose>("Dispose");
}

namespace
{

// Takes the error as a value, unlike a helper reading errno, so callers can clear buffers or close
// the descriptor before raising.
[[noreturn]] void RaiseIO(const std::string& path, int error)
{
    if (error == ENOENT)
        Raise<FileNotFoundException>(("Could not find file '" + path + "'").c_str());
    Raise<IOException>((std::string(std::strerror(error)) + ": '" + path + "'").c_str());
}

// True for the modes that make no sense with read-only access. Open and OpenOrCreate are left out,
// so both can be used for reading alone; apart from Append, the modes listed here also accept
// ReadWrite.
bool WritesOnly(FileMode mode)
{
    return mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::Truncate ||
           mode == FileMode::Append;
}

// Expects a mode and access already checked by Open. O_EXCL makes CreateNew fail when the file
// exists. Truncate has no O_CREAT, so a missing file gives ENOENT and hence FileNotFoundException.
// O_APPEND moves every write to the current end of the file, whatever the position was.
int OpenFlags(FileMode mode, FileAccess access)
{
    int flags = O_CLOEXEC;
    flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    switch (mode)
    {
    case FileMode::CreateNew:
        return flags | O_CREAT | O_EXCL;
    case FileMode::Create:
        return flags | O_CREAT | O_TRUNC;
    case FileMode::Open:
        return flags;
    case FileMode::OpenOrCreate:
        return flags | O_CREAT;
    case FileMode::Truncate:
        return flags | O_TRUNC;
    case FileMode::Append:
        return flags | O_CREAT | O_APPEND;
    }
    return flags;
}

// Writes every byte, retrying interrupted and partial writes; errno on failure.
bool WriteAll(int descriptor, const char* bytes, size_t size)
{
    while (size > 0)
    {
        const ssize_t count = ::write(descriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

// The range buffer[offset, offset + count) of a byte array, checked as the
// runtime's streams check it.
std::span<const uint8_t> Range(const Ref<Array>& buffer, int32_t offset, int32_t count)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(buffer, "buffer");
    if (offset < 0)
        Raise<ArgumentOutOfRangeException>("Non-negative number required.\nParameter name: offset");
    if (count < 0)
        Raise<ArgumentOutOfRangeException>("Non-negative number required.\nParameter name: count");
    // The sum can't wrap, as both values are non-negative 32-bit integers widened to size_t. With
    // a 10-byte array, offset 4 and count 6 pass (10 is not above 10), while count 7 raises.
    // Offset 10 with count 0 is a valid empty range.
    if (static_cast<size_t>(offset) + static_cast<size_t>(count) > bytes.size())
        Raise<ArgumentException>("Offset and length were out of bounds for the array.");
    return bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
}

} // namespace

FileStream::~FileStream()
{
    // A stream dropped without Close still keeps what it was given, as the
    // runtime's finaliser does; nobody is left to hear of an error.
    if (m_Descriptor >= 0)
    {
        // With nothing pending the size is 0 and WriteAll returns without a system call.
        WriteAll(m_Descriptor, m_Pending.data(), m_Pending.size());
        ::close(m_Descriptor);
    }
}

void FileStream::ctor(Ref<String> path, FileMode mode)
{
    // Append is refused with any access but Write, so the default for that mode has to differ from
    // the others.
    Open(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite);
}

void FileStream::ctor(Ref<String> path, FileMode mode, FileAccess access)
{
    Open(path, mode, access);
}

void FileStream::Open(const Ref<String>& path, FileMode mode, FileAccess access)
{
    if (path.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: path");
    if (path->GetLength() == 0)
        Raise<ArgumentException>("Empty path name is not legal.\nParameter name: path");
    // The range tests here and below rely on the enumerators being consecutive, 1 to 6 for modes
    // and 1 to 3 for access.
    if (mode < FileMode::CreateNew || mode > FileMode::Append)
        Raise<ArgumentOutOfRangeException>("Enum value was out of legal range.\nParameter name: mode");
    if (access < FileAccess::Read || access > FileAccess::ReadWrite)
        Raise<ArgumentOutOfRangeException>("Enum value was out of legal range.\nParameter name: access");
    if (access == FileAccess::Read && WritesOnly(mode))
        Raise<ArgumentException>("Combining this file mode with read-only access is invalid.");
    if (mode == FileMode::Append && access != FileAccess::Write)
        Raise<ArgumentException>("Append access can be requested only in write-only mode.");
    m_Path = path->ToUTF8();
    const int descriptor = ::open(m_Path.c_str(), OpenFlags(mode, access), 0644);
    if (descriptor < 0)
        RaiseIO(m_Path, errno);
    struct stat status = {};
    // Opening a directory for reading succeeds on POSIX, so it has to be recognised here and
    // turned into an error.
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
    {
        ::close(descriptor);
        RaiseIO(m_Path, EISDIR);
    }
    // Set only once nothing can fail any more: after a raise above, a new stream still counts as
    // closed and its destructor won't touch a descriptor already given back.
    m_Descriptor = descriptor;
    m_Access = access;
}

void FileStream::RequireOpen() const
{
    if (m_Descriptor < 0)
        Raise<ObjectDisposedException>("Cannot access a closed file.");
}

// Expects an open descriptor; callers run RequireOpen first.
void FileStream::WritePending()
{
    if (m_Pending.empty())
        return;
    // The bytes are dropped either way: a failed write is reported once,
    // not again at every later call.
    const bool written = WriteAll(m_Descriptor, m_Pending.data(), m_Pending.size());
    // Saved right after the write, before other calls can change errno. The value has meaning only
    // when the write failed.
    const int error = errno;
    m_Pending.clear();
    if (!written)
        RaiseIO(m_Path, error);
}

bool FileStream::get_CanRead() const
{
    return m_Descriptor >= 0 && m_Access != FileAccess::Write;
}

bool FileStream::get_CanWrite() const
{
    return m_Descriptor >= 0 && m_Access != FileAccess::Read;
}

int64_t FileStream::get_Length()
{
    RequireOpen();
    // fstat sees only what has reached the file; 10 bytes still buffered on an empty file would
    // otherwise give a length of 0.
    WritePending();
    struct stat status = {};
    if (::fstat(m_Descriptor, &status) != 0)
        RaiseIO(m_Path, errno);
    return status.st_size;
}

int64_t FileStream::get_Position()
{
    RequireOpen();
    WritePending();
    // A seek by 0 from the current offset moves nothing and returns that offset, which includes
    // the bytes just written out.
    const off_t position = ::lseek(m_Descriptor, 0, SEEK_CUR);
    if (position < 0)
        RaiseIO(m_Path, errno);
    return position;
}

void FileStream::set_Position(int64_t position)
{
    RequireOpen();
    if (position < 0)
        Raise<ArgumentOutOfRangeException>("Non-negative number required.\nParameter name: value");
    // Has to come before the seek, or bytes written at the old position would land at the new one.
    WritePending();
    if (::lseek(m_Descriptor, position, SEEK_SET) < 0)
        RaiseIO(m_Path, errno);
}

int32_t FileStream::Read(Ref<Array> buffer, int32_t offset, int32_t count)
{
    // The range is checked before the stream's state, so bad arguments raise their own exception
    // even on a closed stream. Write keeps the same order.
    const std::span<const uint8_t> range = Range(buffer, offset, count);
    RequireOpen();
    if (!get_CanRead())
        Raise<NotSupportedException>("Stream does not support reading.");
    WritePending();
    // Range returns a read-only view to serve Write as well; Read is the one that stores into the
    // array through it.
    auto* into = const_cast<uint8_t*>(range.data());
    size_t done = 0;
    // Keeps reading until the range is full, so a short read doesn't reach the caller as a false
    // end of file. An empty range returns 0 without reading.
    while (done < range.size())
    {
        const ssize_t got = ::read(m_Descriptor, into + done, range.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RaiseIO(m_Path, errno);
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int32_t>(done);
}

void FileStream::Write(Ref<Array> buffer, int32_t offset, int32_t count)
{
    const std::span<const uint8_t> range = Range(buffer, offset, count);
    RequireOpen();
    if (!get_CanWrite())
        Raise<NotSupportedException>("Stream does not support writing.");
    m_Pending.append(reinterpret_cast<const char*>(range.data()), range.size());
    // The buffer is a threshold, not a fixed capacity. With 4000 bytes pending, a write of 200
    // makes 4200, and all 4200 go out together; a single write of 10000 is likewise appended whole
    // and then sent.
    if (m_Pending.size() >= kBufferSize)
        WritePending();
}

void FileStream::Flush()
{
    RequireOpen();
    WritePending();
}

void FileStream::Close()
{
    if (m_Descriptor < 0)
        return;
    const bool written = WriteAll(m_Descriptor, m_Pending.data(), m_Pending.size());
    int error = errno;
    m_Pending.clear();
    const bool closed = ::close(m_Descriptor) == 0;
    // The first failure is the one reported: the close error is taken only when the write
    // succeeded.
    if (!closed && written)
        error = errno;
    // Marked closed before raising, so neither a second Close nor the destructor uses a descriptor
    // number the system may have handed out again.
    m_Descriptor = -1;
    if (!written || !closed)
        RaiseIO(m_Path, error);
}

} // namespace brisol
