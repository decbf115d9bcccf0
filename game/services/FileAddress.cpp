#include "game/services/FileAddress.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Game
{
namespace
{
bool IsPlainPathByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           (byte != 0 && std::strchr("/-._~!$&'()*+,;=:@", byte) != nullptr);
}
} // namespace

std::string FileAddressOf(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    // Resolved as the system opens it: ".." after a folder link climbs out of
    // the link's target, which dropping "link/.." as text would not. A folder
    // that cannot be looked into keeps the path as written, tidied as text.
    std::error_code unresolved;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, unresolved);
    const std::string full = failed       ? path
                             : unresolved ? absolute.lexically_normal().string()
                                          : resolved.string();
    std::string address = "file://";
    for (const char c : full)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (IsPlainPathByte(byte))
        {
            address.push_back(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof(escaped), "%%%02X", byte);
        address += escaped;
    }
    return address;
}
} // namespace Game
