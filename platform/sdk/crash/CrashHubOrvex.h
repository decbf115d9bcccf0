#pragma once
// Stands in for the native half of the crash-reporting and beta-update
// library: its manager's start call is recorded (nothing is reported or
// updated: there is no such service on this machine), the application's
// version and bundle identifier are answered from the bundle's Info entries,
// and when the shell's game view has appeared (its "kOrvexViewDidAppear"
// notification) the game object "CrashHub" is sent "GameViewLoaded" with ""
// through the engine hooks (platform/foundation/EngineHooks.h), once per
// appearance.
//
// The control "crash" takes:
//   loaded            sends "GameViewLoaded" as an appearance would

#include <cstdint>
#include <string>
#include <vector>

extern "C"
{
    // UTF-8 texts, copied; a null pointer is the empty text.
    void CrashHubStartManager(const char* identifier, const char* serverUrl, const char* authenticationType,
                              const char* secret, int32_t updateManagerEnabled, int32_t autoSendEnabled);
    // Heap copies (malloc) the caller frees; never null.
    char* CrashHubCopyAppVersion(void);
    char* CrashHubCopyBundleIdentifier(void);
}

namespace crashhub
{
inline constexpr const char* kReceiver = "CrashHub";
inline constexpr const char* kViewLoadedMethod = "GameViewLoaded";
inline constexpr const char* kControlName = "crash";
inline constexpr const char* kViewAppearedNotification = "kOrvexViewDidAppear";

struct StartCall
{
    std::string identifier;
    std::string serverUrl;
    std::string authenticationType;
    std::string secret;
    bool updateManagerEnabled = false;
    bool autoSendEnabled = false;
};

// Every start call since the last reset, in order.
std::vector<StartCall> GetStartCalls();
void Reset();
} // namespace crashhub
