#include "SceneGIData.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace
{
// The directory is removed and rewritten under both folders, so a path that
// is absolute or climbs out of them would replace somebody else's files.
bool StaysInsideTheFolders(const fs::path& directory)
{
    if (directory.has_root_name() || directory.has_root_directory())
        return false;
    for (const fs::path& part : directory)
        if (part == "..")
            return false;
    return true;
}

// The kit's data are plain files; a link would carry what it points at,
// from outside the content, into the build.
bool HoldsALink(const fs::path& source, std::error_code& error)
{
    if (fs::is_symlink(fs::symlink_status(source, error)))
        return true;
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error))
        if (it->is_symlink(error))
            return true;
    return false;
}
} // namespace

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
        if (!StaysInsideTheFolders(directory))
        {
            std::cerr << "the GI directory " << directory << " of " << file.scenePath
                      << " lies outside the content folder\n";
            return false;
        }
        const fs::path source = fs::path(content.folder) / directory;
        std::error_code error;
        if (!fs::is_directory(source, error))
            continue;
        if (HoldsALink(source, error))
        {
            std::cerr << "the GI directory " << source.string() << " holds a link; it takes plain files only\n";
            return false;
        }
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
