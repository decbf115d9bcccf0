#include "game/sdkclients/attribution/AttrivaClient.h"

#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/HashAlgorithm.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Time.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace Game
{
using namespace AttrivaJson;
namespace Names = AttrivaNames;

namespace
{
constexpr std::array<std::pair<SessionTracking, const char*>, 3> kSessionTrackingNames = {{
    {SessionTracking::Full, "Full"},
    {SessionTracking::LaunchAndExit, "LaunchAndExit"},
    {SessionTracking::ExitOnly, "ExitOnly"},
}};

Ref<brisol::String> HexDigest(const char* algorithm, const Ref<brisol::String>& text)
{
    try
    {
        const Ref<brisol::HashAlgorithm> hash = brisol::HashAlgorithm::Create(Text(algorithm));
        if (hash.IsNull())
            brisol::Raise<brisol::CryptographicException>("no such digest");
        const Ref<brisol::Array> bytes = brisol::Encoding::GetEncoding(Text("us-ascii"))->GetBytes(text);
        const Ref<brisol::Array> digest = hash->ComputeHash(bytes);
        std::string hex;
        for (size_t index = 0; index < digest->GetLength(); ++index)
        {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", digest->At<uint8_t>(index));
            hex += pair;
        }
        return Text(hex);
    }
    catch (const brisol::ScriptException& raised)
    {
        const std::string message =
            std::string("The ") + algorithm + " digest failed: " + raised.GetException()->GetMessageUTF8();
        if (*AttrivaClient::instance)
            AttrivaClient::Singleton().Log(message, 0);
        else
            OrvexEngine::Debug::Log(Text("Attriva error: " + message + " !"));
        return Text("");
    }
}

bool SameText(const std::string& a, const char* b, bool ignoreCase)
{
    const std::string other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const char x = a[i], y = other[i];
        if (ignoreCase
                ? std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y))
                : x != y)
            return false;
    }
    return true;
}
} // namespace

Ref<brisol::String> SessionTrackingName(SessionTracking level)
{
    for (const auto& [value, name] : kSessionTrackingNames)
        if (value == level)
            return Text(name);
    return Text(std::to_string(static_cast<int32_t>(level)));
}

bool ParseSessionTracking(const Ref<brisol::String>& name, bool ignoreCase, SessionTracking& level)
{
    const std::string text = Utf8(name);
    for (const auto& [value, known] : kSessionTrackingNames)
        if (SameText(text, known, ignoreCase))
        {
            level = value;
            return true;
        }
    return false;
}

BRISOL_REGISTER_NAMED(AttrivaClient::LogEntry, "Bilm", "Game", "AttrivaClient/LogEntry")
void AttrivaClient::LogEntry::Bind(brisol::ClassBuilder<LogEntry>& c)
{
    c.Field("text", &LogEntry::text);
    c.Field("time", &LogEntry::time);
    c.Field("level", &LogEntry::level);
}

BRISOL_REGISTER_NAMED(AttrivaClient::QueuedEvent, "Bilm", "Game", "AttrivaClient/QueuedEvent")
void AttrivaClient::QueuedEvent::Bind(brisol::ClassBuilder<QueuedEvent>& c)
{
    c.Field("enqueuedAt", &QueuedEvent::enqueuedAt);
    c.Field("envelope", &QueuedEvent::envelope);
}

BRISOL_REGISTER_NAMED(AttrivaClient::AttributionHandler, "Bilm", "Game", "AttrivaClient/AttributionHandler")
void AttrivaClient::AttributionHandler::Bind(brisol::ClassBuilder<AttributionHandler>&) {}

BRISOL_REGISTER_NAMED(AttrivaClient::BeaconCrossingHandler, "Bilm", "Game",
                      "AttrivaClient/BeaconCrossingHandler")
void AttrivaClient::BeaconCrossingHandler::Bind(brisol::ClassBuilder<BeaconCrossingHandler>&) {}

BRISOL_REGISTER(AttrivaClient, "Bilm", "Game")
void AttrivaClient::Bind(brisol::ClassBuilder<AttrivaClient>& c)
{
    c.Field("appId", &AttrivaClient::appId);
    c.Field("platformAppId", &AttrivaClient::platformAppId);
    c.Field("otherAppIds", &AttrivaClient::otherAppIds);
    c.Field("debugMode", &AttrivaClient::debugMode);
    c.Field("incognitoMode", &AttrivaClient::incognitoMode);
    c.Field("requestAttribution", &AttrivaClient::requestAttribution);
    c.Field("attributionFetchPending", &AttrivaClient::attributionFetchPending, brisol::kFieldPrivate);
    c.Field("markEvents", &AttrivaClient::markEvents);
    c.Field("fallbackVersion", &AttrivaClient::fallbackVersion);
    c.Field("fallbackPackage", &AttrivaClient::fallbackPackage);
    c.Field("extraAppId", &AttrivaClient::extraAppId);
    c.Field("appLimitTracking", &AttrivaClient::appLimitTracking);
    c.Field("initEndpoint", &AttrivaClient::initEndpoint);
    c.Field("eventEndpoint", &AttrivaClient::eventEndpoint);
    c.Field("queryEndpoint", &AttrivaClient::queryEndpoint);
    c.Field("userAgent", &AttrivaClient::userAgent, brisol::kFieldPrivate);
    c.Field("spareFlag", &AttrivaClient::spareFlag, brisol::kFieldPrivate);
    c.Field("joinedListText", &AttrivaClient::joinedListText, brisol::kFieldPrivate);
    c.Field("platformWord", &AttrivaClient::platformWord, brisol::kFieldPrivate);
    c.Field("deviceId", &AttrivaClient::deviceId, brisol::kFieldPrivate);
    c.Field("attributionData", &AttrivaClient::attributionData, brisol::kFieldPrivate);
    c.Field("excludedDataKeys", &AttrivaClient::excludedDataKeys, brisol::kFieldPrivate);
    c.Field("eventNameBlacklist", &AttrivaClient::eventNameBlacklist, brisol::kFieldPrivate);
    c.Field("tunableText", &AttrivaClient::tunableText, brisol::kFieldPrivate);
    c.Field("sessionTracking", &AttrivaClient::sessionTracking, brisol::kFieldPrivate);
    c.Field("eventLog", &AttrivaClient::eventLog, brisol::kFieldPrivate);
    c.Field("nativeIdentifiers", &AttrivaClient::nativeIdentifiers, brisol::kFieldPrivate);
    c.Field("deviceInformation", &AttrivaClient::deviceInformation, brisol::kFieldPrivate);
    c.Field("baseFields", &AttrivaClient::baseFields, brisol::kFieldPrivate);
    c.Field("eventQueue", &AttrivaClient::eventQueue, brisol::kFieldPrivate);
    c.Field("retryAt", &AttrivaClient::retryAt, brisol::kFieldPrivate);
    c.Field("isProcessing", &AttrivaClient::isProcessing, brisol::kFieldPrivate);
    c.Field("lastPostSeconds", &AttrivaClient::lastPostSeconds, brisol::kFieldPrivate);
    c.Method<&AttrivaClient::Awake>("Awake");
    c.Method<&AttrivaClient::OnEnable>("OnEnable");
    c.Method<&AttrivaClient::Start>("Start");
    c.Method<&AttrivaClient::Update>("Update");
    c.Method<&AttrivaClient::OnApplicationPause>("OnApplicationPause");
    c.Method<&AttrivaClient::OnApplicationQuit>("OnApplicationQuit");
    c.Method<&AttrivaClient::InitRequest>("InitRequest");
    c.Method<&AttrivaClient::ProcessQueue>("ProcessQueue");
    c.Method<&AttrivaClient::ClearQueueRoutine>("ClearQueueRoutine");
    c.Method<&AttrivaClient::FetchAttribution>("FetchAttribution");
    c.Method<&AttrivaClient::DeviceInformationCallback>("DeviceInformationCallback");
    c.Method<&AttrivaClient::iBeaconDeviceLocationCallback>("iBeaconDeviceLocationCallback");
    c.Method<&AttrivaClient::iBeaconBarrierCrossedCallback>("iBeaconBarrierCrossedCallback");
    c.Method<&AttrivaClient::LogNotice>("LogNotice");
}

void AttrivaClient::ctor()
{
    otherAppIds = brisol::NewArray(brisol::ClassOf<brisol::String>(), 4);
    platformWord = Text(Names::kInitialPlatformWord);
    tunableText = Text(Names::kInitialTunableText);
    excludedDataKeys = brisol::New<TextList>();
    eventNameBlacklist = brisol::New<TextList>();
    eventLog = brisol::New<LogList>();
    eventQueue = brisol::New<EventQueue>();
}

bool AttrivaClient::HasConfiguredId() const
{
    if (!IsEmpty(appId) || !IsEmpty(platformAppId) || !IsEmpty(extraAppId))
        return true;
    if (otherAppIds.IsNull())
        return false;
    for (size_t index = 0; index < otherAppIds->GetLength(); ++index)
        if (const Ref<brisol::Object> id = otherAppIds->GetObject(index);
            !id.IsNull() && id->GetClass() == brisol::ClassOf<brisol::String>() &&
            !IsEmpty(Ref<brisol::String>(static_cast<brisol::String*>(id.Get()))))
            return true;
    return false;
}

void AttrivaClient::Awake()
{
    if (!OrvexEngine::Application::get_isPlaying())
        return;
    // A destroyed client counts as none, as a destroyed object equals null.
    if (*instance)
    {
        Log("Another attribution client is running already; this one goes");
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
    get_gameObject()->set_name(Text(Names::kReceiverName));
    Log("Attribution client awake", 2);
    if (!HasConfiguredId())
    {
        Log("No app id is configured: the attribution client goes");
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
    }
    LoadQueue();
}

void AttrivaClient::OnEnable()
{
    if (OrvexEngine::Application::get_isPlaying())
        instance = Ref<AttrivaClient>(this);
}

void AttrivaClient::Start()
{
    if (OrvexEngine::Application::get_isPlaying())
        RunStartup();
}

AttrivaClient& AttrivaClient::Singleton()
{
    if (!*instance)
        brisol::RaiseNullReference();
    return *instance->Get();
}

void AttrivaClient::Log(const std::string& text, int32_t level)
{
    if (level == 0)
        OrvexEngine::Debug::Log(Text("Attriva error: " + text + " !"));
    else if (debugMode)
        OrvexEngine::Debug::Log(Text("Attriva: " + text));
    if (level > 1 && !debugMode)
        return;
    Ref<LogEntry> entry = brisol::New<LogEntry>();
    entry->text = Text(text);
    entry->time = OrvexEngine::Time::get_time();
    entry->level = level;
    eventLog->Add(entry);
    if (eventLog->get_Count() > kLogLimit)
        eventLog->RemoveAt(0);
}

void AttrivaClient::Log(Ref<brisol::String> text, int32_t level)
{
    Log(Utf8(text), level);
}

void AttrivaClient::LogNotice()
{
    Log("Attribution client of the Orvex shim " + std::string(Names::kClientReleaseValue));
}

double AttrivaClient::UnixTimeNow()
{
    const int64_t epoch =
        brisol::DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, brisol::DateTime::kUtc).get_Ticks();
    return static_cast<double>(brisol::DateTime::get_UtcNow().get_Ticks() - epoch) /
           brisol::TimeSpan::kTicksPerSecond;
}

float AttrivaClient::SecondsSinceLastEvent()
{
    const float now = OrvexEngine::Time::get_time();
    const float interval = now - *lastEventTime;
    lastInterval = interval;
    lastEventTime = now;
    return interval;
}
Ref<brisol::String> AttrivaClient::Md5Hex(Ref<brisol::String> text)
{
    return HexDigest("MD5", text);
}

Ref<brisol::String> AttrivaClient::Sha1Hex(Ref<brisol::String> text)
{
    return HexDigest("SHA1", text);
}
} // namespace Game

BRISOL_REGISTER_ENUM(Game::SessionTracking, "Bilm", "Game", "SessionTracking")
{
    c.Value("Full", Game::SessionTracking::Full);
    c.Value("LaunchAndExit", Game::SessionTracking::LaunchAndExit);
    c.Value("ExitOnly", Game::SessionTracking::ExitOnly);
}
