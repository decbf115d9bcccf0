// The game centre's answers on arbitrary text: the five record list parsers
// and the multiplayer manager's count reading either return or raise a
// script exception, never anything else; a list holds at most one record
// per element the text can hold. The stand-in's failed-score archive reader
// takes the same bytes: what it accepts writes back to exactly those bytes,
// and what it rejects allocates nothing for counts the bytes cannot hold.
#include "FuzzEntry.h"

#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"
#include "game/pluginbridges/gamecentre/GameCenterRecords.h"
#include "platform/brisol/Exception.h"
#include "platform/sdk/gamecentre/FailedScoreArchive.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
template <typename Record>
void ParseList(const brisol::Ref<brisol::String>& text, size_t size)
{
    const auto records = Record::ListFromJson(text);
    if (records.IsNull() || static_cast<size_t>(records->get_Count()) > size)
        std::abort();
    for (int32_t index = 0; index < records->get_Count(); ++index)
        if (records->get_Item(index)->ToString().IsNull())
            std::abort();
}

void DecodeArchive(std::string_view bytes)
{
    bool damaged = false;
    const auto scores = gamecentre::DecodeFailedScores(bytes, &damaged);
    if (damaged ? !scores.empty() : gamecentre::EncodeFailedScores(scores) != bytes)
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    const char* body = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    const brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(body, length);
    try
    {
        switch (data[0] % 7)
        {
        case 0: ParseList<Game::GameCenterPlayer>(text, length); break;
        case 1: ParseList<Game::GameCenterScore>(text, length); break;
        case 2: ParseList<Game::GameCenterLeaderboard>(text, length); break;
        case 3: ParseList<Game::GameCenterAchievement>(text, length); break;
        case 4: ParseList<Game::GameCenterAchievementMetadata>(text, length); break;
        case 5: Game::GameCenterMultiplayerManager::ParseCount(text); break;
        default: DecodeArchive(std::string_view(body, length)); break;
        }
    }
    catch (const brisol::ScriptException&)
    {
    }
    return 0;
}
