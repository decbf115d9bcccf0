/*
 * Finds the bundle's root folder and identifier. SetProcessArguments stores the root taken from
 * the command line under a mutex, and GetMainBundlePath returns it or, when the stored text is
 * empty, the executable's folder read from /proc.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/InfoDictionary.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <unistd.h>

namespace foundation
{
namespace
{
std::mutex g_BundleMutex;
std::string g_BundleFromArguments;

// Resolved against the working directory at the time of the call, so a later change of directory
// does not move the root. With "/srv" current, "art" becomes "/srv/art".
std::string MakeAbsolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) == nullptr)
        return path;
    std::string absolute = cwd;
    if (absolute.back() != '/')
        absolute += '/';
    return absolute + path;
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size test keeps the root "/" whole, while "/srv/art//" becomes "/srv/art".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

void SetProcessArguments(int argc, const char* const* argv)
{
    static constexpr char kOption[] = "--bundle";
    static constexpr size_t kOptionLength = sizeof(kOption) - 1;
    std::string bundle;
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        const char* argument = argv[i];
        if (argument == nullptr)
            continue;
        // Takes the next argument as the value and skips it. The last option given wins, and a
        // bare option at the very end is ignored.
        if (std::strcmp(argument, kOption) == 0 && i + 1 < argc && argv[i + 1] != nullptr)
            bundle = argv[++i];
        else if (std::strncmp(argument, kOption, kOptionLength) == 0 && argument[kOptionLength] == '=')
            bundle = argument + kOptionLength + 1;
    }
    std::lock_guard<std::mutex> lock(g_BundleMutex);
    g_BundleFromArguments = bundle.empty() ? std::string() : WithoutTrailingSlashes(MakeAbsolute(bundle));
}

std::string GetExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    // readlink does not end the text with a null, so the string is built from the returned length.
    std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

std::string GetMainBundlePath()
{
    {
        std::lock_guard<std::mutex> lock(g_BundleMutex);
        if (!g_BundleFromArguments.empty())
            return g_BundleFromArguments;
    }
    return GetExecutableFolder();
}

const char* GetMainBundleIdentifier()
{
    // Texts handed out stay valid for the process, whichever bundle is current.
    static std::mutex mutex;
    static std::set<std::string> identifiers;
    std::string identifier = GetInfoString(GetMainBundleInfo(), "CFBundleIdentifier", std::string());
    if (identifier.empty())
        identifier = "com.orvex.bilm";
    std::lock_guard<std::mutex> lock(mutex);
    // Set nodes do not move and nothing is erased, so earlier pointers survive later insertions,
    // and a repeated identifier yields the same pointer.
    return identifiers.insert(identifier).first->c_str();
}
} // namespace foundation
