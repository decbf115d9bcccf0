#include "platform/sdk/utility/UtilityFiles.h"

#include "platform/foundation/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace utility
{
std::optional<std::string> ReadFileBytes(const std::string& path)
{
    // Only plain files: opening a pipe or a device waits for a writer that
    // may never come, on the thread that draws the game.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxReadFileBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

std::optional<foundation::RgbaImage> ReadPicture(const std::string& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    foundation::RgbaImage picture;
    if (!foundation::DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), picture))
        return std::nullopt;
    return picture;
}

bool WritePicture(const std::string& path, const foundation::RgbaImage& picture)
{
    std::vector<uint8_t> png;
    if (!foundation::EncodePng(picture.rgba.data(), picture.width, picture.height, png))
        return false;
    return foundation::WriteWholeFile(path, std::string(png.begin(), png.end()));
}

std::string NewIdentifier()
{
    static std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    constexpr const char* kDigits = "0123456789ABCDEF";
    std::string text;
    for (int index = 0; index < 32; ++index)
    {
        int digit = nibble(device);
        if (index == 12)
            digit = 4; // version 4: random
        else if (index == 16)
            digit = 8 | (digit & 3); // the standard variant
        if (index == 8 || index == 12 || index == 16 || index == 20)
            text += '-';
        text += kDigits[digit];
    }
    return text;
}

char* CopyForCaller(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
} // namespace utility
