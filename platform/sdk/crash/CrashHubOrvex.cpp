/*
 * Records start calls, answers two questions from the bundle's Info entries and tells the engine
 * when the game view has appeared. The view message has two sources, the notification observer and
 * the "loaded" control, which meet in SendViewLoaded. Both are hooked up during static
 * initialisation, while the recorded calls sit in one list behind a mutex.
 */
#include "platform/sdk/crash/CrashHubOrvex.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/NotificationCenter.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace crashhub
{
namespace
{
std::mutex& StartMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The list is handed out by reference, so callers hold StartMutex while using it.
std::vector<StartCall>& StartCalls()
{
    static std::vector<StartCall> calls;
    return calls;
}

std::string Text(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

char* HeapCopy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void SendViewLoaded()
{
    foundation::SendEngineMessage(kReceiver, kViewLoadedMethod, "");
}

bool Control(std::string_view verb, std::string_view arguments)
{
    // The verb takes no arguments, so "loaded" followed by anything is refused and sends nothing.
    if (verb != "loaded" || !arguments.empty())
        return false;
    SendViewLoaded();
    return true;
}

// The library hooks into the application as it loads, before any view can
// appear; so does its control.
const bool s_Hooked = []
{
    // The address of s_Hooked serves as the observer's identity, as there is no object to
    // register. It is valid even though the variable is still being initialised.
    foundation::NotificationCenter::Default().AddObserver(
        &s_Hooked, kViewAppearedNotification, [](const foundation::Notification&) { SendViewLoaded(); });
    foundation::RegisterStandInControl(kControlName, &Control);
    return true;
}();
} // namespace

std::vector<StartCall> GetStartCalls()
{
    std::lock_guard<std::mutex> lock(StartMutex());
    return StartCalls();
}

void Reset()
{
    std::lock_guard<std::mutex> lock(StartMutex());
    // Only the recorded calls go; the observer and the control stay in place.
    StartCalls().clear();
}
} // namespace crashhub

extern "C"
{
    void CrashHubStartManager(const char* identifier, const char* serverUrl, const char* authenticationType,
                              const char* secret, int32_t updateManagerEnabled, int32_t autoSendEnabled)
    {
        // Only the low byte of each flag counts: 1 and 257 read as true, 0 and 256 as false. The
        // record is built before the lock is taken, so the texts are copied outside it.
        crashhub::StartCall call{crashhub::Text(identifier),         crashhub::Text(serverUrl),
                                 crashhub::Text(authenticationType), crashhub::Text(secret),
                                 (updateManagerEnabled & 0xFF) != 0, (autoSendEnabled & 0xFF) != 0};
        std::lock_guard<std::mutex> lock(crashhub::StartMutex());
        crashhub::StartCalls().push_back(std::move(call));
    }

    char* CrashHubCopyAppVersion(void)
    {
        return crashhub::HeapCopy(
            foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleShortVersionString", ""));
    }

    char* CrashHubCopyBundleIdentifier(void)
    {
        return crashhub::HeapCopy(
            foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleIdentifier", ""));
    }
}
