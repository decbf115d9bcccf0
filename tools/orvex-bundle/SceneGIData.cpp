#include "SceneGIData.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

std::string SceneGIDirectory(const std::string& scenePath)
{
    const fs::path scene(scenePath);
    return (scene.parent_path() / "GI" / scene.stem()).generic_string();
}

bool CopySceneGIData(const ContentDescription& content, const std::string& dataFolder)
{
    for (const FileDescription& file : content.files)
    {
        if (file.scenePath.empty())
            continue;
        const std::string directory = SceneGIDirectory(file.scenePath);
        const fs::path source = fs::path(content.folder) / directory;
        std::error_code error;
        if (!fs::is_directory(source, error))
            continue;
        // Files the content no longer has must not linger from a former build.
        const fs::path target = fs::path(dataFolder) / directory;
        fs::remove_all(target, error);
        fs::create_directories(target, error);
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (error)
        {
            std::cerr << "cannot copy the GI data of " << file.scenePath << " to " << target.string() << ": "
                      << error.message() << "\n";
            return false;
        }
    }
    return true;
}
