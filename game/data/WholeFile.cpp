#include "game/data/WholeFile.h"

#include "platform/brisol/String.h"
#include "scriptapi/Application.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Game
{
namespace
{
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
} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error)
{
    if (path.empty())
    {
        if (error != nullptr)
            *error = "no file to write: there is no persistent data folder";
        return false;
    }
    std::string temporary = path + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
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
    return true;
}

std::string PersistentFilePath(const std::string& name)
{
    const std::string folder = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
    return folder.empty() ? std::string() : folder + "/" + name;
}
} // namespace Game
