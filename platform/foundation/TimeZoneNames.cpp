/*
 * Accepts a time zone name if it stays below the zone directory and the file there opens with the
 * zone magic.
 */
#include "platform/foundation/TimeZoneNames.h"

#include <fstream>
#include <sstream>

namespace foundation
{
namespace
{
constexpr char kZoneDatabase[] = "/usr/share/zoneinfo/";
// Every zone file starts with these four bytes.
constexpr char kZoneFileMagic[] = "TZif";

bool StaysInsideTheDatabase(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    std::istringstream parts(name);
    std::string part;
    // getline yields no empty part after a final slash: "Europe/" gives only "Europe", hence the
    // separate check of the last character.
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return false;
    return name.back() != '/';
}
} // namespace

bool IsKnownTimeZoneName(const std::string& name)
{
    if (!StaysInsideTheDatabase(name))
        return false;
    std::ifstream file(kZoneDatabase + name, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read.
    return file.read(magic, sizeof magic) && std::string(magic, sizeof magic) == kZoneFileMagic;
}
} // namespace foundation
