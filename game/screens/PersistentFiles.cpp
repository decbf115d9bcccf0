/*
 * Both queries share one visitor that walks a single folder, without entering its subfolders,
 * until the callback returns false.
 */
#include "game/screens/PersistentFiles.h"

#include <system_error>

namespace Game::PersistentFiles
{
namespace
{
// Calls `found` with each matching file until it answers false.
template <typename Found>
void VisitFilesNamedWith(const std::string& folder, const std::string& text, Found found)
{
    if (folder.empty() || text.empty())
        return;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; the walk just
    // ends, and files found before an error are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code typeError;
        // symlink_status does not follow links, so a link to a regular file is skipped.
        if (it->symlink_status(typeError).type() == std::filesystem::file_type::regular &&
            it->path().filename().string().find(text) != std::string::npos && !found(it->path()))
            return;
    }
}
} // namespace

std::vector<std::filesystem::path> FilesNamedWith(const std::string& folder, const std::string& text)
{
    std::vector<std::filesystem::path> files;
    VisitFilesNamedWith(folder, text, [&](const std::filesystem::path& path) {
        files.push_back(path);
        return true;
    });
    return files;
}

bool AnyFileNamedWith(const std::string& folder, const std::string& text)
{
    bool any = false;
    VisitFilesNamedWith(folder, text, [&](const std::filesystem::path&) {
        any = true;
        // Returning false ends the walk at the first match.
        return false;
    });
    return any;
}
} // namespace Game::PersistentFiles
