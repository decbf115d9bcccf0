/*
 * The first function supplies the persistent data path and the second walks that one folder,
 * without descending; a folder it cannot open gives an empty list.
 */
#include "game/common/HomeFiles.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

#include <system_error>

namespace Game
{
std::vector<std::filesystem::path> FindHomeFilesNamed(const std::string& text)
{
    const brisol::Ref<brisol::String> folder = OrvexEngine::Application::get_persistentDataPath();
    if (brisol::IsNullOrEmpty(folder.Get()))
        return {};
    return FindFilesNamed(folder->ToUTF8(), text);
}

std::vector<std::filesystem::path> FindFilesNamed(const std::string& folder, const std::string& text)
{
    std::vector<std::filesystem::path> found;
    if (folder.empty() || text.empty())
        return found;
    std::error_code error;
    // An error part way ends the walk but keeps the paths found so far, in no set order.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        // A separate error, so one unreadable entry is skipped without ending the loop.
        std::error_code statusError;
        if (it->symlink_status(statusError).type() == std::filesystem::file_type::regular &&
            it->path().filename().string().find(text) != std::string::npos)
            found.push_back(it->path());
    }
    return found;
}
} // namespace Game
