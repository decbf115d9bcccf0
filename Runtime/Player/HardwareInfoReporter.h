#pragma once
// Reports the device's hardware once per install to the hardware-statistics
// host, and a short update whenever the player resumes at least half an hour
// after its last pause change. Both are HTTPS form posts sent and forgotten:
// nothing reads their answers, and a failed report is not tried again.
//
// The host and the identity hash's salt are settings of the bundle
// ("HardwareReportHost", "HardwareReportSalt" in Info.txt). An empty host
// turns the reporter off: nothing is sent, stored or registered.

#include "Runtime/Player/HardwareReportBody.h"

#include <cstdint>
#include <functional>
#include <string>

class PlatformWebRequest;

struct HardwareReportSettings
{
    std::string host; // "host" or "host:port"
    std::string salt;
};
constexpr const char kDefaultHardwareReportSalt[] = "TruvelmonaxiskPlorvinGemtas-";
// From the main bundle's information; the salt keeps its default when unset.
HardwareReportSettings ReadHardwareReportSettings();

// Where the reporter learns what it needs, asked whenever it needs it.
struct HardwareReportSources
{
    // The player settings allow analytics submission.
    std::function<bool()> submitsAnalytics;
    // The process runs without a person: batch mode or automated.
    std::function<bool()> runsUnattended;
    std::function<HardwareFacts()> gatherFacts;
    // Seconds since 1970.
    std::function<int64_t()> now;
};
// The engine's: player settings, command line, device and graphics queries
// and the C library clock.
HardwareReportSources EngineHardwareReportSources();

// The preference that marks the report as attempted on this install.
constexpr const char kHardwareReportDoneKey[] = "StatsDone";
constexpr int64_t kHardwareUpdateIntervalSeconds = 1800;

class HardwareInfoReporter
{
public:
    HardwareInfoReporter(HardwareReportSettings settings, HardwareReportSources sources);
    virtual ~HardwareInfoReporter();
    HardwareInfoReporter(const HardwareInfoReporter&) = delete;
    HardwareInfoReporter& operator=(const HardwareInfoReporter&) = delete;

    // The first call hooks the reporter to the player's pause changes; the
    // report goes out when it is due (interactive run, analytics on, not
    // yet attempted on this install), marked attempted before it is sent.
    void BuildHardwareReportQuery();
    void SendHardwareUpdateReport();
    // Lets both requests go and unhooks the pause changes.
    void Shutdown();

    // Null when none was sent (or after the shutdown).
    PlatformWebRequest* GetHardwareReportRequest() const { return m_HardwareRequest; }
    PlatformWebRequest* GetUpdateReportRequest() const { return m_UpdateRequest; }

private:
    static void OnHardwareReporterPauseChanged(bool paused);
    void OnPauseChanged(bool paused);
    PlatformWebRequest* Post(const char* path, const std::string& body) const;
    static void Release(PlatformWebRequest*& request);

    const HardwareReportSettings m_Settings;
    const HardwareReportSources m_Sources;
    bool m_Registered = false;
    // No update before this time; the first resume finds it passed.
    int64_t m_NextUpdateTime = 0;
    PlatformWebRequest* m_HardwareRequest = nullptr;
    PlatformWebRequest* m_UpdateRequest = nullptr;
};

// The engine's one reporter, made with the bundle's settings on first use.
HardwareInfoReporter& GetHardwareInfoReporter();
