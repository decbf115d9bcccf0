/*
 * Keeps two program-wide tables, importers by path suffix and produced data files by name, behind
 * functions that hold local statics. RegisterBundleImporters has to run before FindImporter can
 * find the bundled importers.
 */
#include "Importers.h"

#include <map>

namespace
{
std::map<std::string, ImportFunction>& Registry()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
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
    // A suffix registered again replaces its earlier importer.
    Registry()[suffix] = import;
}

ImportFunction FindImporter(const std::string& path)
{
    auto endsWith = [](const std::string& text, const std::string& suffix)
    {
        return text.size() >= suffix.size() &&
               text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // "FILE:PART" names a part of FILE (a graph of a package).
    const size_t colon = path.rfind(':');
    // Only a colon after the last slash splits off a part: "art/wood.tkg:Oak" is also matched as
    // "art/wood.tkg", while "C:/art/a.png" stays whole.
    const size_t slash = path.rfind('/');
    const std::string file = colon != std::string::npos && (slash == std::string::npos || colon > slash)
                                 ? path.substr(0, colon)
                                 : path;
    for (const auto& [suffix, import] : Registry())
        if (endsWith(path, suffix) || endsWith(file, suffix))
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
    RegisterProceduralImporter();
}

void AddImportedDataFile(const std::string& name, std::vector<uint8_t> bytes)
{
    // Bytes added again under the same name replace the earlier ones.
    DataFiles()[name] = std::move(bytes);
}

const std::map<std::string, std::vector<uint8_t>>& GetImportedDataFiles()
{
    return DataFiles();
}
