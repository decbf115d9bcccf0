#include "game/sdkclients/crash/CrashHubComponent.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/sdk/crash/CrashHubOrvex.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Game
{
namespace
{
constexpr int32_t kLogTypeAssert = 1;
constexpr int32_t kLogTypeException = 4;
constexpr int32_t kReachableByCarrier = 1;
constexpr int32_t kReachableByLocalArea = 2;
constexpr char kCaptureFailed[] = "An unhandled exception could not be written to the crash log: ";
constexpr char kEntryFailed[] = "A log entry could not be written to the crash log: ";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// The components whose unhandled-exception handler is attached. The
// runtime's subscribers are plain functions, so one forwards to them all;
// it runs on whatever thread raised, hence the lock.
std::mutex& AttachedMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Class-wide like every script static, so a new scripting runtime starts
// without the components of the one before.
brisol::ClassStatic<std::vector<Ref<CrashHubComponent>>> s_Attached;

std::vector<Ref<CrashHubComponent>>& Attached()
{
    return *s_Attached;
}

void ForwardUnhandledException(brisol::Exception* exception)
{
    std::vector<Ref<CrashHubComponent>> targets;
    {
        std::lock_guard<std::mutex> lock(AttachedMutex());
        targets = Attached();
    }
    // The runtime's reporting must not meet an exception of ours: a log that
    // cannot be written is reported and the remaining components still hear.
    for (const Ref<CrashHubComponent>& target : targets)
    {
        try
        {
            target->OnUnhandledException(exception);
        }
        catch (const brisol::ScriptException& raised)
        {
            OrvexEngine::Debug::LogWarning(Ref<brisol::Object>(
                Text((kCaptureFailed + raised.GetException()->GetMessageUTF8()).c_str())));
        }
    }
}

} // namespace

BRISOL_REGISTER(CrashHubComponent, "Bilm", "Game")
void CrashHubComponent::Bind(brisol::ClassBuilder<CrashHubComponent>& c)
{
    c.Field("applicationId", &CrashHubComponent::applicationId);
    c.Field("authenticationSecret", &CrashHubComponent::authenticationSecret);
    c.Field("authenticationType", &CrashHubComponent::authenticationType);
    c.Field("serverUrl", &CrashHubComponent::serverUrl);
    c.Field("autoSendCrashReports", &CrashHubComponent::autoSendCrashReports);
    c.Field("logExceptions", &CrashHubComponent::logExceptions);
    c.Field("enableUpdateManager", &CrashHubComponent::enableUpdateManager);
    c.Method<&CrashHubComponent::GameViewLoaded>("GameViewLoaded");
    c.Method<&CrashHubComponent::BuildLogHeaders>("BuildLogHeaders");
    c.Method<&CrashHubComponent::BuildUploadForm>("BuildUploadForm");
    c.Method<&CrashHubComponent::ListLogFiles>("ListLogFiles");
    c.Method<&CrashHubComponent::UploadLogs>("UploadLogs");
    c.Method<&CrashHubComponent::WriteLogFile>("WriteLogFile");
    c.Method<&CrashHubComponent::GetServerBaseUrl>("GetServerBaseUrl");
    c.Method<&CrashHubComponent::HasNetwork>("HasNetwork");
    c.Method<&CrashHubComponent::RecordException>("RecordException");
    c.Method<&CrashHubComponent::OnLogMessage>("OnLogMessage");
}

void CrashHubComponent::ctor()
{
    applicationId = Text("");
    authenticationSecret = Text("");
    authenticationType = Text("");
    serverUrl = Text(kDefaultServerUrl);
}

void CrashHubComponent::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
    serverUrl = brisol::Trim(serverUrl.Get());
    // Without a server nothing is sent and the logs wait.
    if (!logExceptions || !HasNetwork() || brisol::IsNullOrEmpty(GetServerBaseUrl().Get()))
        return;
    if (ListLogFiles()->get_Count() > 0)
        StartCoroutine(UploadLogs(ListLogFiles()));
}

void CrashHubComponent::OnEnable()
{
    if (!logExceptions)
        return;
    // Read here, on the main thread, before another thread can capture.
    Facts();
    AttachUnhandledExceptionHandler();
    OrvexEngine::Application::RegisterLogCallback(
        brisol::MakeDelegate<OrvexEngine::LogCallback, &CrashHubComponent::OnLogMessage>(
            Ref<CrashHubComponent>(this)),
        false);
}

void CrashHubComponent::OnDisable()
{
    OrvexEngine::Application::RegisterLogCallback(nullptr);
}

void CrashHubComponent::OnDestroy()
{
    OrvexEngine::Application::RegisterLogCallback(nullptr);
    // Kept through a disable; a destroyed component records nothing more.
    DetachUnhandledExceptionHandler();
}

void CrashHubComponent::GameViewLoaded(Ref<brisol::String>)
{
    const auto native = [](const Ref<brisol::String>& text) { return brisol::StringToUTF8(text.Get()); };
    CrashHubStartManager(native(applicationId).c_str(), native(serverUrl).c_str(),
                         native(authenticationType).c_str(), native(authenticationSecret).c_str(),
                         enableUpdateManager ? 1 : 0, autoSendCrashReports ? 1 : 0);
}

// Once per component however often it is enabled: a second attachment would
// write every exception twice. The runtime holds the forwarder exactly while
// some component is attached, so it is added by the first only: taking it
// away to add it again would leave an instant in which a worker's exception
// found no handler.
void CrashHubComponent::AttachUnhandledExceptionHandler()
{
    std::lock_guard<std::mutex> lock(AttachedMutex());
    std::vector<Ref<CrashHubComponent>>& attached = Attached();
    if (std::find(attached.begin(), attached.end(), Ref<CrashHubComponent>(this)) != attached.end())
        return;
    attached.push_back(Ref<CrashHubComponent>(this));
    if (attached.size() == 1)
        ScriptingAddUnhandledExceptionHandler(&ForwardUnhandledException);
}

void CrashHubComponent::DetachUnhandledExceptionHandler()
{
    Ref<CrashHubComponent> detached;
    std::lock_guard<std::mutex> lock(AttachedMutex());
    std::vector<Ref<CrashHubComponent>>& attached = Attached();
    const auto found = std::find(attached.begin(), attached.end(), Ref<CrashHubComponent>(this));
    if (found == attached.end())
        return;
    detached = std::move(*found);
    attached.erase(found);
    if (attached.empty())
        ScriptingRemoveUnhandledExceptionHandler(&ForwardUnhandledException);
}

void CrashHubComponent::OnLogMessage(Ref<brisol::String> message, Ref<brisol::String> stackTrace,
                                     int32_t logType)
{
    if (logType != kLogTypeAssert && logType != kLogTypeException)
        return;
    // The engine drops what its log callback raises: a capture lost to a full
    // or read-only folder would go unsaid. The engine keeps this report from
    // the callback, so it cannot come back here.
    try
    {
        RecordException(std::move(message), std::move(stackTrace));
    }
    catch (const brisol::ScriptException& raised)
    {
        OrvexEngine::Debug::LogWarning(
            Ref<brisol::Object>(Text((kEntryFailed + raised.GetException()->GetMessageUTF8()).c_str())));
    }
}

void CrashHubComponent::OnUnhandledException(brisol::Exception* exception)
{
    if (exception == nullptr)
        return;
    RecordException(exception->get_Message(), exception->get_StackTrace());
}

void CrashHubComponent::RecordException(Ref<brisol::String> message, Ref<brisol::String> stackTrace)
{
    WriteLogFile(std::move(message), std::move(stackTrace));
}

Ref<brisol::String> CrashHubComponent::GetServerBaseUrl()
{
    if (brisol::IsNullOrEmpty(serverUrl.Get()))
        return Text(kDefaultServerUrl);
    if (brisol::EndsWith(serverUrl.Get(), Text("/").Get()))
        return serverUrl;
    return brisol::Concat(serverUrl.Get(), Text("/").Get());
}

bool CrashHubComponent::HasNetwork()
{
    const int32_t reachability = OrvexEngine::Application::get_internetReachability();
    return reachability == kReachableByCarrier || reachability == kReachableByLocalArea;
}
} // namespace Game
