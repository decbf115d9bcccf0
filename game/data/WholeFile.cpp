/*
 * Joins a file name to the player's persistent data folder, passing a missing folder on as an
 * empty path.
 */
#include "game/data/WholeFile.h"

#include "platform/brisol/String.h"
#include "scriptapi/Application.h"

namespace Game
{
std::string PersistentFilePath(const std::string& name)
{
    const std::string folder = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
    return folder.empty() ? std::string() : folder + "/" + name;
}
} // namespace Game
