/*
 * Builds the login, re-login and refresh requests, sends them and hands the sections of a reply to
 * the services that own them. Login settles the ids, by way of Game Center where that is
 * available, and BuildLoginBody compares them with the index file before the request goes out.
 * Each request carries the member function that takes its reply; that function applies the
 * document and lowers the shared pending flag. The flags and the registered instance sit in one
 * static AccountState, so the static getters need no component. The verdict of CheckVersion
 * decides whether a reply's challenges are taken.
 */
#include "game/services/PlayerAccount.h"

#include "game/common/GameNames.h"
#include "game/common/ServerNames.h"
#include "game/data/BundleVersion.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/MessageFeed.h"
#include "game/data/RecordFields.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/SaveDigest.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShopCatalog.h"
#include "game/data/SignedRequest.h"
#include "game/data/WholeFile.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "scriptapi/Application.h"

#include <vector>

namespace Game
{
namespace
{
// Shared by all PlayerAccount components and read through the static getters. The requestPending
// flag goes up in SendAccountRequest and down at the end of each reply handler.
struct AccountState
{
    Ref<PlayerAccount> instance;
    bool requestPending = false;
    bool loggedIn = false;
    bool offline = false;
    bool quickRelogin = false;
    // Starts true, so challenges are accepted until a server version has been compared and found
    // newer than the bundle.
    bool versionCurrent = true;
};
brisol::ClassStatic<std::shared_ptr<AccountState>> s_State(+[]()
                                                           { return std::make_shared<AccountState>(); });
// Belongs to the class and not to a component, so handlers can be added or removed before any
// PlayerAccount exists.
brisol::ClassStatic<std::shared_ptr<brisol::StaticEvent<RefreshedHandler>>> s_Refreshed(+[]() {
    return std::make_shared<brisol::StaticEvent<RefreshedHandler>>();
});

// Asks the engine's own object conversion instead of only testing the reference for null; Start
// and Instance both rely on it to decide whether the registered account still counts.
bool Exists(const Ref<PlayerAccount>& account)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(account.Get()));
}

AccountState& State()
{
    return **s_State;
}

brisol::DateTime Now()
{
    return brisol::DateTime::get_Now();
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// A JSON text member, a null value written as the empty text.
std::string Member(const char* key, const Ref<brisol::String>& value)
{
    // Key and value both pass through the serializer, which supplies the quotes and escapes. An
    // alias that contains a quotation mark therefore cannot break the body that BuildLoginBody
    // joins by hand.
    return JsonCodec::SerializeUTF8(Ref<brisol::Object>(Key(key).Get())) + ":" +
           JsonCodec::SerializeUTF8(Ref<brisol::Object>((value.IsNull() ? Text("") : value).Get()));
}

// Null and the empty text differ.
bool SameId(const Ref<brisol::String>& a, const Ref<brisol::String>& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull();
    return Utf8(a) == Utf8(b);
}

// Reads a flag in whatever form the server sends it: the value is turned into text, trimmed of
// spaces, tabs and line ends, and parsed as a boolean, so a text of true with a trailing newline
// still counts. An absent key is false.
bool TruthOf(const Ref<JsonObject>& document, const char* key)
{
    Ref<brisol::Object> value;
    if (!document->TryGetValue(Key(key), value))
        return false;
    std::string text = brisol::ObjectToText(value.Get());
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Text made up of nothing but whitespace has no first position; without this case substr would
    // be called with npos and throw.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    return brisol::ParseBoolean(Text(text).Get());
}

// A reply without a status counts as 400, and that number goes on to the receivers together with
// the sections.
int32_t StatusOf(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    return document->TryGetValue(Key(kReplyStatusKey), value) ? JsonValue::ToInt(value) : 400;
}

// An absent key leaves the value null, and that null goes through AsJsonList; callers test the
// result before using it.
Ref<JsonList> ListOf(const Ref<JsonObject>& document, const char* key)
{
    Ref<brisol::Object> value;
    document->TryGetValue(Key(key), value);
    return AsJsonList(value);
}

Ref<ContentManager> Challenges()
{
    return ServiceRegistry::Find<ContentManager>();
}

// Does nothing when the last version check found the bundle outdated, so a caller that receives a
// new server version has to run CheckVersion first. An absent section leaves the present
// challenges untouched, whereas a present one is passed on with its status.
void ApplyChallenges(const Ref<JsonObject>& document, int32_t status)
{
    Ref<brisol::Object> value;
    if (!PlayerAccount::get_VersionCurrent() || !document->TryGetValue(Key(kReplyChallengesKey), value))
        return;
    if (Ref<ContentManager> content = Challenges(); !content.IsNull())
        content->ApplyServerChallenges(AsJsonList(value), status);
}

// The profile goes on only as a list of exactly one present element.
void PassProfile(const Ref<JsonObject>& document, int32_t status, bool offerAllowed)
{
    const Ref<JsonList> profile = ListOf(document, kReplyProfileKey);
    if (profile.IsNull() || profile->get_Count() != 1 || profile->get_Item(0).IsNull())
        return;
    if (const Ref<RemoteInitManager> remote = RemoteInitManager::get_Instance(); !remote.IsNull())
        remote->OnProfileReply(profile, status, offerAllowed);
}

// The local copies stand in for the server's sections.
void FallBackToLocalCopies(bool withOverrides)
{
    if (withOverrides)
        ConfigOverrides::LoadAndApply();
    MessageFeed::ComposeRandomMessage();
    if (Ref<ContentManager> content = Challenges(); !content.IsNull())
    {
        content->LoadDownloadedChallenges();
        content->PruneDownloadedChallenges();
    }
    State().offline = true;
}

// Keeps empty parts, so the result has at least one element: 1.4.2 gives 1, 4 and 2, a trailing
// point adds an empty part, and an empty text gives a single empty part.
std::vector<std::string> SplitAtPoints(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t point = text.find('.'); point != std::string::npos; point = text.find('.', start))
    {
        parts.push_back(text.substr(start, point - start));
        start = point + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool IsOutOfRun()
{
    Ref<OrvexEngine::MonoBehaviour> controller =
        GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
    // Without a game controller no run is going on.
    return controller.IsNull() || GameplayQueries::Bool(controller, "IsOutOfRun");
}
} // namespace

BRISOL_REGISTER(RefreshedHandler, "Bilm", "Game")
void RefreshedHandler::Bind(brisol::ClassBuilder<RefreshedHandler>&) {}

BRISOL_REGISTER(PlayerAccount, "Bilm", "Game")
void PlayerAccount::Bind(brisol::ClassBuilder<PlayerAccount>& c)
{
    c.Method<&PlayerAccount::ctor>(".ctor");
    c.Method<&PlayerAccount::Awake>("Awake");
    c.Method<&PlayerAccount::Start>("Start");
    c.Method<&PlayerAccount::Login>("Login");
    c.Method<&PlayerAccount::LoginWithGameCenter>("LoginWithGameCenter");
    c.Method<&PlayerAccount::OnPlayerAuthenticated>("OnPlayerAuthenticated");
    c.Method<&PlayerAccount::OnAuthenticationFailed>("OnAuthenticationFailed");
    c.Method<&PlayerAccount::OnPlayerDataLoaded>("OnPlayerDataLoaded");
    c.Method<&PlayerAccount::OnPlayerDataLoadFailed>("OnPlayerDataLoadFailed");
    c.Method<&PlayerAccount::IsLoginStale>("IsLoginStale");
    c.Method<&PlayerAccount::Refresh>("Refresh");
    c.Method<&PlayerAccount::SetAppId>("SetAppId");
    c.Method<&PlayerAccount::RequestRefresh>("RequestRefresh");
    c.Method<&PlayerAccount::CheckRefresh>("CheckRefresh");
    c.Method<&PlayerAccount::get_ServerFlag>("get_ServerFlag");
    c.Method<&PlayerAccount::get_VersionCurrent>("get_VersionCurrent");
    c.Method<&PlayerAccount::get_RequestPending>("get_RequestPending");
    c.Method<&PlayerAccount::add_Refreshed>("add_Refreshed");
    c.Method<&PlayerAccount::remove_Refreshed>("remove_Refreshed");
}

// Both login times start at the present, so a new account is neither stale nor due for a re-login
// until its interval has passed. The stored ids start as empty texts, not null, a difference
// SameId respects.
void PlayerAccount::ctor()
{
    const brisol::DateTime now = Now();
    LastNewDay = now;
    ServerId = Text("");
    StoredAppId = Text("");
    StoredGameCenterId = Text("");
    LastLoginTime = now;
    LastReloginTime = now;
    RefreshInterval = brisol::TimeSpan::FromMinutes(5);
    RefreshIntervalLimit = brisol::TimeSpan::FromHours(2);
    ServerVersion = Text(kAccountDefaultServerVersion);
}

void PlayerAccount::Awake()
{
    Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    LogEnvironment();
}

// Takes the shared place if it is free or if its former holder no longer passes the engine's test.
void PlayerAccount::Start()
{
    if (!Exists(State().instance))
        State().instance = Ref<PlayerAccount>(this);
    else
        Logger->Warning("A second player account: the first one stays");
    Login();
}

Ref<PlayerAccount> PlayerAccount::Instance()
{
    return Exists(State().instance) ? State().instance : Ref<PlayerAccount>();
}
bool PlayerAccount::get_RequestPending()
{
    return State().requestPending;
}
bool PlayerAccount::get_LoggedIn()
{
    return State().loggedIn;
}
bool PlayerAccount::get_Offline()
{
    return State().offline;
}
bool PlayerAccount::get_QuickRelogin()
{
    return State().quickRelogin;
}
void PlayerAccount::set_QuickRelogin(bool quick)
{
    State().quickRelogin = quick;
}
bool PlayerAccount::get_VersionCurrent()
{
    return State().versionCurrent;
}
void PlayerAccount::add_Refreshed(Ref<RefreshedHandler> handler)
{
    (*s_Refreshed)->Add(handler);
}
void PlayerAccount::remove_Refreshed(Ref<RefreshedHandler> handler)
{
    (*s_Refreshed)->Remove(handler);
}
void PlayerAccount::RaiseRefreshed()
{
    if ((*s_Refreshed)->HasHandlers())
        (*s_Refreshed)->Invoke();
}

// Takes one of three ways. Without Game Center the request goes out at once; with a player already
// signed in, LoginWithGameCenter carries on with that player's id; otherwise authentication is
// started and the login waits for its answer.
void PlayerAccount::Login()
{
    DeviceId = Text(foundation::GetDeviceProfile().vendorIdentifier);
    // This system has no platform user: the override, when configured, is
    // the app id.
    AppId = Text("");
    if (const std::string overrideId = GameConfig::GetString(kAppIdOverrideKey, ""); !overrideId.empty())
        AppId = Text(overrideId);
    if (!GameCenterBinding::IsGameCenterAvailable())
        SendLogin();
    else if (GameCenterBinding::IsPlayerAuthenticated())
        LoginWithGameCenter();
    else
        GameCenterBinding::AuthenticateLocalPlayer();
}

// The default of 300000 milliseconds is 5 minutes. The configuration is read on each call, so a
// changed value takes effect at the next question.
bool PlayerAccount::IsLoginStale()
{
    const double milliseconds = GameConfig::GetFloat(kLoginStaleMillisecondsKey, 300000.0f);
    return Now() > LastLoginTime.AddMilliseconds(milliseconds);
}

// A full login also moves LastReloginTime, so it postpones the next re-login too. With the default
// of 2 minutes, 90 seconds after a login is too early and 121 seconds is due.
bool PlayerAccount::IsReloginDue()
{
    return Now() > LastReloginTime.AddMinutes(GameConfig::GetInt(kReloginMinutesKey, 2));
}

// A screen that asks for a refresh waits for the Refreshed event in both cases. It comes at once
// when the last login is recent enough, and otherwise from OnReloginReply, whether that request
// succeeded or failed.
void PlayerAccount::Refresh()
{
    if (IsReloginDue())
        SendRelogin();
    else
        RaiseRefreshed();
}

void PlayerAccount::SetAppId(Ref<brisol::String> appId)
{
    AppId = std::move(appId);
    if (State().quickRelogin)
        SendRelogin();
    else
        Login();
}

// Saved at once because BuildLoginBody reloads the index before each login: an id held only in
// memory would be replaced by the older one in the file. Null and empty ids are ignored, so a
// known id cannot be erased this way.
void PlayerAccount::SetServerId(Ref<brisol::String> id)
{
    if (id.IsNull() || id->GetLength() == 0)
        return;
    ServerId = std::move(id);
    SaveIndex();
}

// Meant to be called repeatedly. It first decides whether a refresh is wanted, then sends one only
// if the interval since the last has passed and no request is under way.
void PlayerAccount::CheckRefresh()
{
    if (IsOutOfRun())
    {
        Ref<ContentManager> content = Challenges();
        // The expiry flag is updated before get_HasExpired is asked below, and only once the
        // registry is ready and a cache exists.
        if (ServiceRegistry::IsReady() && !content.IsNull() && !content->DownloadCache.IsNull())
            content->DownloadCache->UpdateExpiredFlag();
        if (ChallengeCache::get_MainCount() == 0 || ChallengeCache::get_HasExpired())
            RefreshWanted = true;
    }
    else if (RefreshInterval < RefreshIntervalLimit)
    {
        RefreshInterval = brisol::TimeSpan::FromMinutes(5);
    }
    // RefreshWanted stays set on this return and the next one. With an interval of 10 minutes and
    // a refresh 7 minutes ago, the wish is kept and a later check fulfils it.
    if (!RefreshWanted || Now().Subtract(LastRefreshTime) < RefreshInterval)
        return;
    if (State().requestPending)
        return;
    RefreshWanted = false;
    // Doubles the wait before the following refresh: 5 minutes become 10, then 20, then 40.
    RefreshInterval = RefreshInterval.Add(RefreshInterval);
    SendRefresh();
}

// Besides building the text this reloads the index, updates the stored ids and the new-day time,
// and writes the index back, so it should run once for each login that is sent. The ids in the
// body come from the parameters, but the comparison and the index use the fields; SendLoginRequest
// passes those same fields.
std::string PlayerAccount::BuildLoginBody(const Ref<brisol::String>& deviceId,
                                          const Ref<brisol::String>& appId,
                                          const Ref<brisol::String>& gameCenterId,
                                          const Ref<brisol::String>& alias, const Ref<FriendList>& friends)
{
    std::string body = "{" + Member("device", deviceId) + "," +
                       Member(kLanguageMemberKey, Text(DownloadLanguageCode())) + "," + Member("app", appId) +
                       "," + Member("version", Text(GetBundleVersion())) + "," +
                       Member("gameCenter", gameCenterId) + "," + Member("alias", alias) + ",\"friends\":[";
    // A null friend list gives an empty array, as in a login without Game Center.
    for (int32_t index = 0; !friends.IsNull() && index < friends->get_Count(); ++index)
        body += (index > 0 ? ",{" : "{") + Member("id", friends->get_Item(index)->playerId) + "}";
    body += "]";
    // Has to come before the server id is appended and before the ids are compared, since it fills
    // ServerId and both stored ids from the file.
    LoadIndex();
    if (!ServerId.IsNull() && ServerId->GetLength() > 0)
        body += "," + Member("serverId", ServerId);
    // A login under different ids counts as a new day whatever the clock says. Null and empty text
    // differ here as well.
    const bool idsChanged = (!GameCenterId.IsNull() && StoredGameCenterId.IsNull()) ||
                            (!AppId.IsNull() && StoredAppId.IsNull()) ||
                            !SameId(GameCenterId, StoredGameCenterId) || !SameId(AppId, StoredAppId);
    StoredGameCenterId = GameCenterId;
    StoredAppId = AppId;
    const brisol::DateTime now = Now();
    bool newDay = idsChanged;
    // A day is a rolling 24 hours from the last new day, not a change of date. After a new day on
    // Monday at 10:00, a login on Tuesday at 09:00 is no new day, but one at 10:01 is, and it
    // moves the mark to 10:01.
    if (!idsChanged && now > LastNewDay.AddDays(1))
    {
        // The UI's new-day notice belongs here once the UI manager exists.
        newDay = true;
    }
    if (newDay)
        LastNewDay = now;
    body += newDay ? ",\"newDay\":true" : ",\"newDay\":false";
    body += "}";
    // Runs after LastNewDay is settled, so the next login measures from the mark just set.
    SaveIndex();
    return body;
}

std::string PlayerAccount::IndexPath()
{
    return PersistentFilePath(kAccountIndexFileName);
}

// Writes the current GameCenterId and AppId; LoadIndexText reads the same keys into the stored
// ids, which is how the next login can tell a change. The data is wrapped with its digest, which
// Verify checks on loading. A failed write is only logged, and the values in memory stay.
void PlayerAccount::SaveIndex()
{
    Ref<JsonObject> data = NewJsonObject();
    data->Add(Key(kIndexNewDayKey), Ref<brisol::Object>(Text(LastNewDay.ToString()).Get()));
    data->Add(Key(kIndexGameCenterKey), Ref<brisol::Object>(GameCenterId.Get()));
    data->Add(Key(kIndexAppKey), Ref<brisol::Object>(AppId.Get()));
    data->Add(Key(kIndexServerIdKey), Ref<brisol::Object>(ServerId.Get()));
    std::string error;
    if (!WriteWholeFile(IndexPath(),
                        JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(data).Get())), &error))
        Logger->Error("Account index not saved: " + error);
}

void PlayerAccount::LoadIndex()
{
    const Ref<brisol::String> path = Text(IndexPath());
    if (!brisol::File::Exists(path))
    {
        // With no index file the mark goes back to the default time, so the next comparison finds
        // more than a day gone and reports a new day. A file that exists but cannot be read leaves
        // the mark alone.
        LastNewDay = brisol::DateTime{};
        return;
    }
    Ref<brisol::String> text;
    try
    {
        text = brisol::File::ReadAllText(path);
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger->Warning("Account index not read: " + Utf8(raised.GetException()->m_Message));
        return;
    }
    LoadIndexText(text);
}

void PlayerAccount::LoadIndexText(const Ref<brisol::String>& text)
{
    // The file is read whole before any of it is taken: a damaged one leaves
    // the account as it was.
    brisol::DateTime newDay = LastNewDay;
    Ref<brisol::String> gameCenterId = StoredGameCenterId;
    Ref<brisol::String> appId = StoredAppId;
    Ref<brisol::String> serverId = ServerId;
    try
    {
        Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
        // Text that is no JSON object, or whose digest does not match, is dropped here without a
        // warning; errors raised further down are logged by the catch.
        if (envelope.IsNull() || !SaveDigest::Verify(envelope))
            return;
        Ref<JsonObject> data = AsJsonObject(envelope->get_Item(Key(kDigestDataKey)));
        if (data.IsNull())
            brisol::RaiseInvalidCast(brisol::ClassOf<brisol::Object>(), brisol::ClassOf<JsonObject>());
        Ref<brisol::Object> value;
        if (data->TryGetValue(Key(kIndexNewDayKey), value))
        {
            Ref<brisol::String> day = TextOf(value);
            if (day.IsNull())
                brisol::RaiseNullReference();
            newDay = brisol::DateTime::Parse(Utf8(day));
        }
        // An absent or null id leaves the target as it was, so a server id already in memory
        // survives an index that holds none.
        const auto readId = [&](const char* key, Ref<brisol::String>& into)
        {
            Ref<brisol::Object> id;
            if (data->TryGetValue(Key(key), id) && !id.IsNull())
                into = Text(brisol::ObjectToText(id.Get()));
        };
        readId(kIndexGameCenterKey, gameCenterId);
        readId(kIndexAppKey, appId);
        readId(kIndexServerIdKey, serverId);
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger->Warning("Account index not read: " + Utf8(raised.GetException()->m_Message));
        return;
    }
    // Nothing from here on parses text, so the four fields change together or not at all.
    LastNewDay = newDay;
    StoredGameCenterId = gameCenterId;
    StoredAppId = appId;
    ServerId = serverId;
}

void PlayerAccount::CheckVersion()
{
    const std::string bundle = GetBundleVersion();
    const std::string server = Utf8(ServerVersion);
    const std::vector<std::string> ours = SplitAtPoints(bundle);
    const std::vector<std::string> theirs = SplitAtPoints(server);
    for (size_t index = 0; index < ours.size(); ++index)
    {
        const auto mine = index < theirs.size() ? VersionParts(ours[index]) : std::nullopt;
        const auto other = index < theirs.size() ? VersionParts(theirs[index]) : std::nullopt;
        // Also reached when the server version has fewer parts: 1.4.0 against 1.4 finds no partner
        // for its third part. The earlier verdict then stays in force.
        if (!mine.has_value() || !other.has_value())
        {
            Logger->Error("Versions do not compare: bundle " + bundle + ", server " + server);
            return;
        }
        if (mine->front() != other->front())
        {
            // The first differing part decides: a larger bundle part is a
            // newer bundle, whatever follows.
            State().versionCurrent = mine->front() > other->front();
            return;
        }
    }
    State().versionCurrent = true;
}

void PlayerAccount::LogEnvironment()
{
    Logger->InfoFormat(
        "Bundle version {0}, platform {1}, identifier {2}", Text(GetBundleVersion()),
        Text(std::to_string(OrvexEngine::Application::get_platform())),
        Text(foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleIdentifier", "")));
    Logger->InfoFormat("Server {0}, channel {1}", Text(GameConfig::GetString(kServerAddressKey, "")),
                       Text(GameConfig::GetString(kAccountSecondValueKey, kAccountSecondValueDefault)));
}

// The common way out for all three kinds of request. The reply arrives through a pointer to
// member, so each kind picks its own handler.
void PlayerAccount::SendAccountRequest(const std::string& body,
                                       void (PlayerAccount::*reply)(const Ref<brisol::Object>&, bool,
                                                                    const Ref<brisol::Object>&))
{
    // Captured by the callback, so the component is still referenced when the reply comes in.
    Ref<PlayerAccount> self(this);
    const bool sent = SendSignedRequest(body, [self, reply](const Ref<brisol::Object>& transfer,
                                                            bool succeeded, const Ref<brisol::Object>& parsed)
                                        { ((*self).*reply)(transfer, succeeded, parsed); });
    // Raised only for a request that was really sent; otherwise no reply would come to lower it
    // and CheckRefresh would hold back for good.
    if (sent)
        State().requestPending = true;
}

// Login and re-login send the same body and differ only in the handler of the reply. Both times
// are set when the request is made, not when it is answered, so the stale and due tests count from
// the attempt.
void PlayerAccount::SendLoginRequest(void (PlayerAccount::*reply)(const Ref<brisol::Object>&, bool,
                                                                  const Ref<brisol::Object>&))
{
    SendAccountRequest(BuildLoginBody(DeviceId, AppId, GameCenterId, GameCenterAlias, Friends), reply);
    LastLoginTime = Now();
    LastReloginTime = LastLoginTime;
}

void PlayerAccount::SendLogin()
{
    SendLoginRequest(&PlayerAccount::OnLoginReply);
}

void PlayerAccount::SendRelogin()
{
    SendLoginRequest(&PlayerAccount::OnReloginReply);
}

void PlayerAccount::SendRefresh()
{
    // The time of the attempt is what CheckRefresh measures its interval from. RequestRefresh
    // comes straight here, past the interval and the pending test, and so also pushes back the
    // next automatic refresh.
    LastRefreshTime = Now();
    SendAccountRequest(LanguageRequestBody(), &PlayerAccount::OnRefreshReply);
}

// Parses the transfer's text itself and leaves the third argument unused. The loggedIn flag goes
// up only after the sections are applied; a failed login leaves it as it was and turns to the
// local copies.
void PlayerAccount::OnLoginReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                 const Ref<brisol::Object>&)
{
    if (succeeded)
    {
        const Ref<brisol::String> text = TransferText(transfer);
        Logger->Info(Utf8(text));
        ApplyLoginDocument(AsJsonObject(JsonText::Deserialize(text.Get())));
        State().loggedIn = true;
    }
    else
    {
        FallBackToLocalCopies(true);
    }
    State().requestPending = false;
}

// Sections are independent: an absent one is skipped and the others still apply. The one order
// that matters among them is the version before the challenges, since ApplyChallenges asks for the
// verdict that CheckVersion has just set.
void PlayerAccount::ApplyLoginDocument(const Ref<JsonObject>& document)
{
    if (document.IsNull())
        return;
    const int32_t status = StatusOf(document);
    Ref<brisol::Object> value;
    if (document->TryGetValue(Key(kReplyOverridesKey), value))
        ConfigOverrides::ReceiveServerList(AsJsonList(value), status);
    const bool offerAllowed = TruthOf(document, kReplyRestoreOfferKey);
    // Set anew by each login and re-login document, so a reply without the key turns the flag off.
    ServerFlag = TruthOf(document, kReplyServerFlagKey);
    if (document->TryGetValue(Key(kReplyServerVersionKey), value))
    {
        ServerVersion = Text(brisol::ObjectToText(value.Get()));
        Logger->Info("Server version " + Utf8(ServerVersion));
        CheckVersion();
    }
    if (document->TryGetValue(Key(kReplyOffersKey), value))
    {
        if (Ref<ShopCatalog> shop = ServiceRegistry::Find<ShopCatalog>(); !shop.IsNull())
            shop->ApplyServerOffers(AsJsonList(value), status);
    }
    ApplyChallenges(document, status);
    if (Ref<JsonList> messages = ListOf(document, kReplyMessagesKey); !messages.IsNull())
        MessageFeed::ComposeFromList(messages);
    PassProfile(document, status, offerAllowed);
}

// A failed re-login changes no account data and loads no local copies; the Refreshed event is
// raised all the same, so waiting screens can go on. Handlers run before the pending flag is
// lowered and still see a request pending.
void PlayerAccount::OnReloginReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                   const Ref<brisol::Object>&)
{
    if (succeeded)
    {
        ApplyReloginDocument(AsJsonObject(JsonText::Deserialize(TransferText(transfer).Get())));
        State().loggedIn = true;
    }
    Logger->Info("Re-login answered");
    RaiseRefreshed();
    State().requestPending = false;
}

// Takes only the server flag and the profile. The false withholds the offer that a login reply can
// allow, and overrides, shop offers, messages and server version are not looked at.
void PlayerAccount::ApplyReloginDocument(const Ref<JsonObject>& document)
{
    if (document.IsNull())
        return;
    const int32_t status = StatusOf(document);
    ServerFlag = TruthOf(document, kReplyServerFlagKey);
    PassProfile(document, status, false);
}

void PlayerAccount::OnRefreshReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                   const Ref<brisol::Object>&)
{
    if (succeeded)
    {
        ApplyRefreshDocument(AsJsonObject(JsonText::Deserialize(TransferText(transfer).Get())));
        State().loggedIn = true;
    }
    else
    {
        FallBackToLocalCopies(false);
    }
    Logger->Info("Refresh answered");
    State().requestPending = false;
}

// Takes only the server version and the challenges, in that order, so that a version raised by
// this very reply already blocks its challenges. ServerFlag and the profile keep what the last
// login or re-login gave them.
void PlayerAccount::ApplyRefreshDocument(const Ref<JsonObject>& document)
{
    if (document.IsNull())
        return;
    const int32_t status = StatusOf(document);
    Ref<brisol::Object> value;
    if (document->TryGetValue(Key(kReplyServerVersionKey), value))
    {
        ServerVersion = Text(brisol::ObjectToText(value.Get()));
        CheckVersion();
    }
    ApplyChallenges(document, status);
}
} // namespace Game
