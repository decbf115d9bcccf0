#include "platform/foundation/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation
{
namespace
{
constexpr char kTemporarySuffix[] = ".partial";

bool Fail(const std::string& what, const std::string& path, std::string* error)
{
    if (error != nullptr)
        *error = what + " '" + path + "': " + std::strerror(errno);
    return false;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// The folder holds the names: once it is synced, a power cut can no longer
// take the rename back. A file system that cannot sync folders says EINVAL.
bool SyncFolderOf(const std::string& path, std::string* error)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return Fail("cannot open the folder of", path, error);
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    const int syncError = errno;
    ::close(descriptor);
    errno = syncError;
    return synced || Fail("cannot sync the folder of", path, error);
}
} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error)
{
    if (path.empty())
    {
        if (error != nullptr)
            *error = "no file to write: there is no persistent data folder";
        return false;
    }
    // One temporary name per file: what an interrupted write left behind is
    // taken over by the next write of the same file, never piled up.
    const std::string temporary = path + kTemporarySuffix;
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0)
        return Fail("cannot create a file beside", path, error);
    const bool written =
        WriteAll(descriptor, bytes) && ::fchmod(descriptor, 0644) == 0 && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed)
    {
        errno = written ? errno : writeError;
        Fail("cannot write", temporary, error);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        Fail("cannot replace", path, error);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(path, error);
}
} // namespace foundation
