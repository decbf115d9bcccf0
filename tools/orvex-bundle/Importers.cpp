#include "Importers.h"

#include <map>

namespace
{
std::map<std::string, ImportFunction>& Registry()
{
    static std::map<std::string, ImportFunction> registry;
    return registry;
}

std::map<std::string, std::vector<uint8_t>>& DataFiles()
{
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}
} // namespace

void RegisterImporter(const std::string& suffix, ImportFunction import)
{
    Registry()[suffix] = import;
}

ImportFunction FindImporter(const std::string& path)
{
    for (const auto& [suffix, import] : Registry())
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return import;
    return nullptr;
}

void RegisterBundleImporters()
{
    RegisterShaderImporter();
    RegisterImageImporter();
    RegisterMeshImporter();
    RegisterTextureImporter();
    RegisterFontImporter();
    RegisterClipImporter();
    RegisterSoundImporter();
    RegisterTextImporters();
    RegisterAtlasImporter();
}

void AddImportedDataFile(const std::string& name, std::vector<uint8_t> bytes)
{
    DataFiles()[name] = std::move(bytes);
}

const std::map<std::string, std::vector<uint8_t>>& GetImportedDataFiles()
{
    return DataFiles();
}
