#include "platform/foundation/DataAsset.h"

#include "platform/foundation/Bundle.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace foundation
{
namespace
{
// Catalog names may group assets in folders ("levels/intro"), but never step
// out of the catalog.
bool IsCatalogName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// The file of a catalog name; empty when the name could leave the catalog or
// names no file.
std::string AssetPath(std::string_view name)
{
    if (!IsCatalogName(name))
        return {};
    std::string path = GetMainBundlePath() + "/DataAssets/" + std::string(name);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}
} // namespace

std::unique_ptr<DataAsset> DataAsset::Open(std::string_view name)
{
    const std::string path = AssetPath(name);
    if (path.empty())
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return nullptr;
    return std::unique_ptr<DataAsset>(new DataAsset(std::move(bytes)));
}

uint64_t DataAsset::LengthOf(std::string_view name)
{
    const std::string path = AssetPath(name);
    std::error_code error;
    const uintmax_t length = path.empty() ? 0 : std::filesystem::file_size(path, error);
    return error ? 0 : length;
}
} // namespace foundation
