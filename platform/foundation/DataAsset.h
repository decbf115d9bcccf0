#pragma once
// Stands in for UIKit's NSDataAsset: named data that the application bundle
// ships in its asset catalog. Here the catalog is the folder "DataAssets" of
// the main bundle (Bundle.h) and an asset is the file of its name there, read
// whole when it is opened, as the platform hands over an asset's data.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace foundation
{
class DataAsset
{
public:
    // Null when the catalog holds no asset of that name, or the name could
    // leave the catalog (an empty, absolute or ".." component).
    static std::unique_ptr<DataAsset> Open(std::string_view name);
    // The asset's length without reading it; 0 when there is no such asset.
    static uint64_t LengthOf(std::string_view name);

    const uint8_t* Data() const { return m_Bytes.data(); }
    uint64_t Length() const { return m_Bytes.size(); }
    bool HasData() const { return !m_Bytes.empty(); }

private:
    explicit DataAsset(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

    std::vector<uint8_t> m_Bytes;
};
} // namespace foundation
