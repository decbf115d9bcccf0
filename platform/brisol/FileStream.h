#pragma once

// System.IO.FileStream over a POSIX descriptor, as far as the reporting
// clients use it: create, open, append; read, write, seek, length, flush,
// close. Writes are gathered in a 4096-byte buffer, so an entry written in
// several pieces costs one system call; reads, seeks and the length see the
// buffered bytes first.

#include "platform/brisol/Array.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace brisol
{

enum class FileMode : int32_t
{
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6,
};

enum class FileAccess : int32_t
{
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};

class FileStream : public Object, public IDisposable
{
    BRISOL_CLASS(FileStream, Object)

public:
    static constexpr size_t kBufferSize = 4096;

    ~FileStream() override;

    // Access ReadWrite, or Write for Append. ArgumentOutOfRangeException for
    // an unknown mode or access, ArgumentException for a mode that writes
    // opened for reading only, FileNotFoundException, IOException.
    void ctor(Ref<String> path, FileMode mode);
    void ctor(Ref<String> path, FileMode mode, FileAccess access);

    bool get_CanRead() const;
    bool get_CanWrite() const;
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);

    // Up to `count` bytes into buffer[offset...]; fewer only at the end of
    // the file, 0 there.
    int32_t Read(Ref<Array> buffer, int32_t offset, int32_t count);
    void Write(Ref<Array> buffer, int32_t offset, int32_t count);
    void Flush();
    // Writes what is buffered and closes the file, which is closed even when
    // that write fails (the IOException follows). Closing again does nothing.
    void Close();
    void Dispose() override { Close(); }

private:
    void Open(const Ref<String>& path, FileMode mode, FileAccess access);
    void RequireOpen() const;
    void WritePending();

    int m_Descriptor = -1;
    FileAccess m_Access = FileAccess::Read;
    std::string m_Path;
    std::string m_Pending;
};

} // namespace brisol

BRISOL_ENUM(brisol::FileMode)
BRISOL_ENUM(brisol::FileAccess)
