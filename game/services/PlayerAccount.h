#pragma once

// Identifies the player to the publisher's server: a signed login with the
// device, app and Game Center ids, whose reply hands its sections to the
// configuration overrides, the shop offers, the downloaded challenges and the
// message feed; a shorter re-login on a screen's request; challenge
// refreshes, ever further apart, while no run is going on. A small
// digest-wrapped index file keeps the ids of the last login and the time of
// the last new day.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/pluginbridges/gamecentre/GameCenterRecords.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>
#include <string>

namespace Game
{
class RefreshedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(RefreshedHandler, brisol::MulticastDelegate)
};

class PlayerAccount : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlayerAccount, OrvexEngine::MonoBehaviour)

public:
    using FriendList = GameCenterPlayer::RecordList;

    void ctor();
    void Awake();
    void Start();
    // The game centre's answers continue a login while the component is on.
    void OnEnable();
    void OnDisable();

    void Login();
    // With the signed-in player's id and alias; the login goes out once the
    // friends are loaded or could not be.
    void LoginWithGameCenter();
    void OnPlayerAuthenticated();
    void OnAuthenticationFailed(Ref<brisol::String> error);
    void OnPlayerDataLoaded(Ref<FriendList> players);
    void OnPlayerDataLoadFailed(Ref<brisol::String> error);
    bool IsLoginStale();
    void Refresh();
    bool IsReloginDue();
    void SetAppId(Ref<brisol::String> appId);
    void SetServerId(Ref<brisol::String> id);
    void RequestRefresh() { SendRefresh(); }
    void CheckRefresh();
    bool get_ServerFlag() const { return ServerFlag; }

    void SendLogin();
    void SendRelogin();
    void SendRefresh();
    void OnLoginReply(const Ref<brisol::Object>& transfer, bool succeeded, const Ref<brisol::Object>& reply);
    void OnReloginReply(const Ref<brisol::Object>& transfer, bool succeeded,
                        const Ref<brisol::Object>& reply);
    void OnRefreshReply(const Ref<brisol::Object>& transfer, bool succeeded,
                        const Ref<brisol::Object>& reply);
    // The sections of a successful reply's document (null: none handled).
    void ApplyLoginDocument(const Ref<JsonObject>& document);
    void ApplyReloginDocument(const Ref<JsonObject>& document);
    void ApplyRefreshDocument(const Ref<JsonObject>& document);

    std::string BuildLoginBody(const Ref<brisol::String>& deviceId, const Ref<brisol::String>& appId,
                               const Ref<brisol::String>& gameCenterId, const Ref<brisol::String>& alias,
                               const Ref<FriendList>& friends);
    void LoadIndex();
    // The index file's text; what is not JSON or lacks its data raises.
    void LoadIndexText(const Ref<brisol::String>& text);
    void SaveIndex();
    void CheckVersion();
    void LogEnvironment();

    static Ref<PlayerAccount> Instance();
    static bool get_RequestPending();
    static bool get_LoggedIn();
    static bool get_Offline();
    static bool get_QuickRelogin();
    static void set_QuickRelogin(bool quick);
    static bool get_VersionCurrent();
    static void add_Refreshed(Ref<RefreshedHandler> handler);
    static void remove_Refreshed(Ref<RefreshedHandler> handler);
    static std::string IndexPath();

    std::shared_ptr<GameLogger> Logger;
    brisol::DateTime LastNewDay{};
    Ref<brisol::String> DeviceId;
    Ref<brisol::String> AppId;
    Ref<brisol::String> GameCenterId;
    Ref<brisol::String> GameCenterAlias;
    Ref<FriendList> Friends;
    Ref<brisol::String> ServerId;
    Ref<brisol::String> StoredAppId;
    Ref<brisol::String> StoredGameCenterId;
    brisol::DateTime LastLoginTime{};
    brisol::DateTime LastReloginTime{};
    bool ServerFlag = false;
    bool RefreshWanted = false;
    brisol::DateTime LastRefreshTime{};
    brisol::TimeSpan RefreshInterval{};
    brisol::TimeSpan RefreshIntervalLimit{};
    Ref<brisol::String> ServerVersion;

private:
    void SendLoginRequest(void (PlayerAccount::*reply)(const Ref<brisol::Object>&, bool,
                                                       const Ref<brisol::Object>&));
    void SendAccountRequest(const std::string& body,
                            void (PlayerAccount::*reply)(const Ref<brisol::Object>&, bool,
                                                         const Ref<brisol::Object>&));
    static void RaiseRefreshed();
};
} // namespace Game
