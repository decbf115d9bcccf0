/*
 * Gives scripts whole-file text access through direct POSIX calls, keeping no state between calls.
 * PathText turns a script path into UTF-8 and raises for a null or empty one; Exists checks for
 * those itself and answers false. A failed system call ends in RaiseIO, which builds the exception
 * from errno, so any cleanup between the failure and that call has to preserve errno.
 */
#include "platform/brisol/File.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace brisol
{
BRISOL_REGISTER(IOException, kCoreLibraryImageName, "System.IO")
void IOException::Bind(ClassBuilder<IOException>&) {}
BRISOL_REGISTER(FileNotFoundException, kCoreLibraryImageName, "System.IO")
void FileNotFoundException::Bind(ClassBuilder<FileNotFoundException>&) {}

BRISOL_REGISTER(File, kCoreLibraryImageName, "System.IO")
void File::Bind(ClassBuilder<File>& c)
{
    c.Method<&File::Exists>("Exists");
    c.Method<&File::ReadAllText>("ReadAllText");
    c.Method<&File::WriteAllText>("WriteAllText");
    c.Method<&File::Delete>("Delete");
}

BRISOL_REGISTER(Path, kCoreLibraryImageName, "System.IO")
void Path::Bind(ClassBuilder<Path>& c)
{
    c.Method<&Path::get_DirectorySeparatorChar>("get_DirectorySeparatorChar");
}

namespace
{
std::string PathText(const Ref<String>& path)
{
    if (path.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: path");
    if (path->GetLength() == 0)
        Raise<ArgumentException>("Empty path name is not legal.\nParameter name: path");
    return path->ToUTF8();
}

// Call this while errno still holds the failed call's value: ENOENT selects the more specific
// exception, other codes the general one with the system's text.
[[noreturn]] void RaiseIO(const std::string& path)
{
    const std::string message = std::string(std::strerror(errno)) + ": '" + path + "'";
    if (errno == ENOENT)
        Raise<FileNotFoundException>(("Could not find file '" + path + "'").c_str());
    Raise<IOException>(message.c_str());
}
} // namespace

bool File::Exists(Ref<String> path)
{
    if (path.IsNull() || path->GetLength() == 0)
        return false;
    struct stat status = {};
    // stat follows symbolic links, so a link to a regular file counts. Any stat failure, such as a
    // directory that may not be searched, answers false too.
    return ::stat(path->ToUTF8().c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

Ref<String> File::ReadAllText(Ref<String> path)
{
    const std::string name = PathText(path);
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        RaiseIO(name);
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            // close can overwrite errno, so the read's error is kept across it for RaiseIO.
            const int error = errno;
            ::close(descriptor);
            errno = error;
            RaiseIO(name);
        }
        // Only a count of 0 marks the end; a read shorter than the buffer just goes round again.
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(descriptor);
    // compare clamps to the text's length, so a file under three bytes simply doesn't match and
    // nothing is skipped.
    const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return NewStringFromUTF8(bytes.data() + skip, bytes.size() - skip);
}

void File::WriteAllText(Ref<String> path, Ref<String> contents)
{
    const std::string name = PathText(path);
    // Converted before the open, because O_TRUNC empties an existing file at once.
    const std::string bytes = StringToUTF8(contents.Get());
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        RaiseIO(name);
    size_t written = 0;
    while (written < bytes.size())
    {
        // write may take only part of the bytes, so the next round resumes after those already
        // accepted.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            const int error = errno;
            ::close(descriptor);
            errno = error;
            RaiseIO(name);
        }
        written += static_cast<size_t>(count);
    }
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(descriptor) != 0)
        RaiseIO(name);
}

void File::Delete(Ref<String> path)
{
    const std::string name = PathText(path);
    if (::unlink(name.c_str()) != 0 && errno != ENOENT)
        RaiseIO(name);
}
} // namespace brisol
