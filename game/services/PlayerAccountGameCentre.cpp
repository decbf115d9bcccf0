// The Game Center road of the login: with the service on, the login waits
// for the player to be signed in and for the friends to load, and goes out
// with their ids; a refusal or a failed load sends it without them.

#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/services/PlayerAccount.h"

namespace Game
{
namespace
{
template <bool subscribe>
void ChangeSubscriptions(const Ref<PlayerAccount>& self)
{
    const auto authenticated =
        brisol::MakeDelegate<PlayerAuthenticatedHandler, &PlayerAccount::OnPlayerAuthenticated>(self);
    const auto failed =
        brisol::MakeDelegate<PlayerAuthenticationFailedHandler, &PlayerAccount::OnAuthenticationFailed>(self);
    const auto loaded =
        brisol::MakeDelegate<GameCenterPlayersHandler, &PlayerAccount::OnPlayerDataLoaded>(self);
    const auto loadFailed =
        brisol::MakeDelegate<GameCenterTextHandler, &PlayerAccount::OnPlayerDataLoadFailed>(self);
    if constexpr (subscribe)
    {
        GameCenterManager::add_PlayerAuthenticated(authenticated);
        GameCenterManager::add_PlayerAuthenticationFailed(failed);
        GameCenterManager::add_PlayerDataLoaded(loaded);
        GameCenterManager::add_LoadPlayerDataFailed(loadFailed);
    }
    else
    {
        GameCenterManager::remove_PlayerAuthenticated(authenticated);
        GameCenterManager::remove_PlayerAuthenticationFailed(failed);
        GameCenterManager::remove_PlayerDataLoaded(loaded);
        GameCenterManager::remove_LoadPlayerDataFailed(loadFailed);
    }
}
} // namespace

void PlayerAccount::OnEnable()
{
    ChangeSubscriptions<true>(Ref<PlayerAccount>(this));
}

void PlayerAccount::OnDisable()
{
    ChangeSubscriptions<false>(Ref<PlayerAccount>(this));
}

void PlayerAccount::LoginWithGameCenter()
{
    GameCenterId = GameCenterBinding::PlayerId();
    GameCenterAlias = GameCenterBinding::PlayerAlias();
    GameCenterBinding::RetrieveFriendsIncludingProfileImages(false);
}

void PlayerAccount::OnPlayerAuthenticated()
{
    LoginWithGameCenter();
}

void PlayerAccount::OnAuthenticationFailed(Ref<brisol::String>)
{
    SendLogin();
}

void PlayerAccount::OnPlayerDataLoaded(Ref<FriendList> players)
{
    Friends = std::move(players);
    SendLogin();
}

void PlayerAccount::OnPlayerDataLoadFailed(Ref<brisol::String>)
{
    SendLogin();
}
} // namespace Game
