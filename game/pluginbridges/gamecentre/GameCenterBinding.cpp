/*
 * Forwards game-centre calls to the native plugin, converting between managed values and C strings
 * on the way. Texts coming back pass through TakeText, which takes over their memory; ids going
 * out are passed as C strings that live only for the length of the call. Where an operation exists
 * with and without a leaderboard, both forms share one plugin function and the shorter one passes
 * null.
 */
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"

#include "platform/brisol/Exception.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"

#include <cstdlib>

namespace Game
{
namespace
{
// The plugin's texts are heap copies: converted, then freed.
brisol::Ref<brisol::String> TakeText(char* text)
{
    // No text stays a null reference, so callers can tell it from an empty one.
    if (text == nullptr)
        return nullptr;
    // The conversion must finish before the free, as it reads the plugin's buffer.
    brisol::Ref<brisol::String> converted = brisol::NewStringFromUTF8(text);
    std::free(text);
    return converted;
}

// Builds the single text the plugin takes: "a", null, "b" becomes "a,,b", and an empty array
// becomes an empty text.
std::string JoinPlayerIds(const brisol::Ref<brisol::Array>& playerIds)
{
    if (playerIds.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("playerIds");
    std::string joined;
    for (size_t index = 0; index < playerIds->GetLength(); ++index)
    {
        // The comma goes before every element but the first, so none trails. It is added before
        // the null check, which keeps a null element's place in the list.
        if (index > 0)
            joined += ',';
        const brisol::Ref<brisol::Object> id = playerIds->GetObject(index);
        if (!id.IsNull())
            joined += brisol::StringToUTF8(static_cast<brisol::String*>(id.Get()));
    }
    return joined;
}
} // namespace

bool GameCenterBinding::IsGameCenterAvailable()
{
    return GameCenterPluginIsAvailable();
}

void GameCenterBinding::AuthenticateLocalPlayer()
{
    GameCenterPluginAuthenticateLocalPlayer();
}

bool GameCenterBinding::IsPlayerAuthenticated()
{
    return GameCenterPluginIsPlayerAuthenticated();
}

brisol::Ref<brisol::String> GameCenterBinding::PlayerAlias()
{
    // TakeText frees the plugin's copy, so it must be called exactly once on each returned
    // pointer.
    return TakeText(GameCenterPluginPlayerAlias());
}

brisol::Ref<brisol::String> GameCenterBinding::PlayerId()
{
    return TakeText(GameCenterPluginPlayerId());
}

bool GameCenterBinding::IsUnderage()
{
    return GameCenterPluginIsUnderage();
}

void GameCenterBinding::RetrieveFriendsIncludingProfileImages(bool includeProfileImages)
{
    GameCenterPluginRetrieveFriends(includeProfileImages);
}

void GameCenterBinding::LoadPlayerData(const brisol::Ref<brisol::Array>& playerIds, bool includeProfileImages)
{
    // Held in a local so that the characters behind c_str stay valid during the plugin call.
    // Joining first also means a null array raises before the plugin is reached.
    const std::string joined = JoinPlayerIds(playerIds);
    GameCenterPluginLoadPlayerData(joined.c_str(), includeProfileImages);
}

void GameCenterBinding::LoadProfilePhotoForLocalPlayer()
{
    GameCenterPluginLoadProfilePhotoForLocalPlayer();
}

void GameCenterBinding::LoadLeaderboardCategoryTitles()
{
    GameCenterPluginLoadLeaderboardCategoryTitles();
}

void GameCenterBinding::ReportScore(int64_t score, const std::string& leaderboardId)
{
    // The score is passed on as a full 64-bit value.
    GameCenterPluginReportScore(score, leaderboardId.c_str());
}

void GameCenterBinding::ShowLeaderboardWithTimeScope(int32_t timeScope)
{
    // Null stands for no particular leaderboard; the overload with an id passes its text even when
    // that is empty, so an empty id is not the same as this call.
    GameCenterPluginShowLeaderboard(timeScope, nullptr);
}

void GameCenterBinding::ShowLeaderboardWithTimeScopeAndCategory(int32_t timeScope, const std::string& leaderboardId)
{
    GameCenterPluginShowLeaderboard(timeScope, leaderboardId.c_str());
}

void GameCenterBinding::RetrieveScores(bool friendsOnly, int32_t timeScope, int32_t rangeLocation,
                                       int32_t rangeLength)
{
    // The range goes through as a location and a length, not as a first and last rank, and is not
    // checked here.
    GameCenterPluginRetrieveScores(friendsOnly, timeScope, rangeLocation, rangeLength, nullptr);
}

void GameCenterBinding::RetrieveScoresForCategory(bool friendsOnly, int32_t timeScope, int32_t rangeLocation,
                                                  int32_t rangeLength, const std::string& leaderboardId)
{
    GameCenterPluginRetrieveScores(friendsOnly, timeScope, rangeLocation, rangeLength, leaderboardId.c_str());
}

void GameCenterBinding::RetrieveScoresForPlayerId(const std::string& playerId)
{
    // Here the player is named and only the leaderboard is left open.
    GameCenterPluginRetrieveScoresForPlayerId(playerId.c_str(), nullptr);
}

void GameCenterBinding::RetrieveScoresForPlayerIdAndCategory(const std::string& playerId,
                                                             const std::string& leaderboardId)
{
    GameCenterPluginRetrieveScoresForPlayerId(playerId.c_str(), leaderboardId.c_str());
}

void GameCenterBinding::ReportAchievement(const std::string& identifier, float percentComplete)
{
    // The percentage is neither clamped nor scaled on the way.
    GameCenterPluginReportAchievement(identifier.c_str(), percentComplete);
}

void GameCenterBinding::GetAchievements()
{
    GameCenterPluginGetAchievements();
}

void GameCenterBinding::ResetAchievements()
{
    GameCenterPluginResetAchievements();
}

void GameCenterBinding::ShowAchievements()
{
    GameCenterPluginShowAchievements();
}

void GameCenterBinding::RetrieveAchievementMetadata()
{
    GameCenterPluginRetrieveAchievementMetadata();
}

void GameCenterBinding::ShowCompletionBannerForAchievements()
{
    GameCenterPluginShowCompletionBannerForAchievements();
}
} // namespace Game
