#pragma once

// CrashHubComponent: the game's side of the crash-reporting library, on the
// scene object "CrashHub" its native half addresses. When the native side
// says the game view has loaded it starts the native manager with the
// component's settings. With logExceptions on it also keeps the game's own
// script errors: assert and exception entries of the engine log and every
// unhandled script exception are appended to log files in their own folder
// under the persistent data path, and at the next start each file goes to
// the crash server as one multipart form, deleted once the server took it.
//
// The engine log has one callback slot: enabling takes it, disabling and
// destroying clear it for everybody. Unhandled exceptions arrive on the
// thread that raised them; both kinds of entry append under one lock, and
// nothing logs while holding it.

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/WWWForm.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace brisol
{
class Exception;
}

namespace Game
{
using brisol::Ref;
using CrashLogPaths = brisol::List<Ref<brisol::String>>;

class CrashHubComponent : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CrashHubComponent, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kReceiverName = "CrashHub";
    // Below the persistent data path: the logs' folder, then the name prefix.
    static constexpr const char* kLogFolder = "/crashlogs";
    static constexpr const char* kLogFilePrefix = "/crashlogs/crash-";
    static constexpr const char* kLogExtension = ".log";
    // A longer log goes as its newest bytes, after fresh headers and this.
    static constexpr int64_t kUploadLimit = 199800;
    static constexpr const char* kTruncationSeparator = "[earlier lines of this log were left out]\n";
    static constexpr const char* kUploadField = "log";
    static constexpr const char* kUploadMimeType = "text/plain";
    static constexpr const char* kUploadPath = "apps/{app}/crashlogs";
    static constexpr const char* kUploadPathPlaceholder = "{app}";
    static constexpr const char* kClientHeader = "X-Crash-Client";
    static constexpr const char* kClientHeaderValue = "bilm";
    // The server when none is set: none, so nothing is uploaded.
    static constexpr const char* kDefaultServerUrl = "";

    void ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // The native half's message: starts its manager with the settings.
    void GameViewLoaded(Ref<brisol::String> ignored);

    virtual Ref<CrashLogPaths> BuildLogHeaders();
    // The form of one log file; raises when the file cannot be read.
    virtual Ref<OrvexEngine::WWWForm> BuildUploadForm(Ref<brisol::String> path);
    // Every log in the folder (made when missing); any other file there is
    // deleted.
    virtual Ref<CrashLogPaths> ListLogFiles();
    virtual Ref<brisol::IEnumerator> UploadLogs(Ref<CrashLogPaths> paths);
    // Appends the headers and the entry to the file named from the local
    // time now; nothing without a persistent data path.
    virtual void WriteLogFile(Ref<brisol::String> message, Ref<brisol::String> stackTrace);
    virtual Ref<brisol::String> GetServerBaseUrl();
    virtual bool HasNetwork();
    virtual void RecordException(Ref<brisol::String> message, Ref<brisol::String> stackTrace);

    // Registered as the engine's (main-thread) log callback: asserts and
    // exceptions only.
    void OnLogMessage(Ref<brisol::String> message, Ref<brisol::String> stackTrace, int32_t logType);
    // Any exception, of any class, with its message and trace.
    void OnUnhandledException(brisol::Exception* exception);

    // The bytes that go up for one log file.
    Ref<brisol::Array> LogBytes(Ref<brisol::String> path);

    Ref<brisol::String> applicationId;
    Ref<brisol::String> authenticationSecret;
    Ref<brisol::String> authenticationType;
    Ref<brisol::String> serverUrl;
    bool autoSendCrashReports = false;
    bool logExceptions = false;
    bool enableUpdateManager = false;

private:
    // What every capture's headers share and where its files go, read once
    // before the first capture: the device's facts do not change while the
    // game runs, and reading them costs file-system calls each time.
    struct CaptureFacts
    {
        std::array<std::string, 4> fixedHeaders;
        std::string home;
    };
    const CaptureFacts& Facts();
    void AppendToLog(const std::string& path, const Ref<brisol::Array>& bytes);

    std::once_flag m_FactsRead;
    CaptureFacts m_Facts;

    void AttachUnhandledExceptionHandler();
    void DetachUnhandledExceptionHandler();
    Ref<brisol::String> UploadAddress();
};
} // namespace Game
