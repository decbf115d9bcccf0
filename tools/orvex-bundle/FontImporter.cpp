#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/Text/Font.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::string Trimmed(const std::string& text)
{
    // Stripping "\r" lets files with Windows line ends give the bare family name.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A ".font" file names a font family on its first line that is not a
// comment; the typeface the system installs for it is embedded in the font.
bool ImportFont(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::Font))
    {
        messages << path << ":0: a font description imports only into a Font, not a " << object.GetClassName()
                 << "\n";
        return false;
    }
    std::ifstream stream(path);
    if (!stream)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(stream, line);)
    {
        ++lineNumber;
        // Without a "#" find gives npos and substr keeps the whole line; "Some Family # body"
        // gives "Some Family".
        const std::string family = Trimmed(line.substr(0, line.find('#')));
        if (family.empty())
            continue;
        SystemFontInfo info;
        FindSystemFont(info, family.c_str(), false, 0);
        if (info.filePath.empty())
        {
            messages << path << ":" << lineNumber << ": no installed font of the family \"" << family
                     << "\"\n";
            return false;
        }
        std::ifstream typeface(info.filePath, std::ios::binary);
        std::vector<uint8_t> bytes;
        if (typeface)
            bytes.assign(std::istreambuf_iterator<char>(typeface), std::istreambuf_iterator<char>());
        // Empty covers both a file that does not open and one without content.
        if (bytes.empty())
        {
            messages << path << ":" << lineNumber << ": cannot read the typeface " << info.filePath << "\n";
            return false;
        }
        // The cast rests on the class check at the top.
        static_cast<Font&>(object).SetFontData(bytes.data(), bytes.size());
        return true;
    }
    messages << path << ":0: names no font family\n";
    return false;
}
} // namespace

void RegisterFontImporter()
{
    RegisterImporter(".font", &ImportFont);
}
