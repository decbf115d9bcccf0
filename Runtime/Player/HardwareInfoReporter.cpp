#include "Runtime/Player/HardwareInfoReporter.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "platform/foundation/InfoDictionary.h"

namespace
{
// The reporter whose pause hook is in the pause-change list; the list takes
// plain functions only.
HardwareInfoReporter* g_RegisteredReporter = nullptr;
} // namespace

HardwareReportSettings ReadHardwareReportSettings()
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    HardwareReportSettings settings;
    settings.host = foundation::GetInfoString(info, "HardwareReportHost", "");
    settings.salt = foundation::GetInfoString(info, "HardwareReportSalt", kDefaultHardwareReportSalt);
    return settings;
}

HardwareInfoReporter::HardwareInfoReporter(HardwareReportSettings settings, HardwareReportSources sources)
    : m_Settings(std::move(settings)), m_Sources(std::move(sources))
{
}

HardwareInfoReporter::~HardwareInfoReporter()
{
    Shutdown();
}

void HardwareInfoReporter::BuildHardwareReportQuery()
{
    if (m_Settings.host.empty())
        return;
    if (!m_Registered)
    {
        // A full list has reported itself; the report still goes out.
        m_Registered = GetGlobalCallbacks().playerPauseChanged.Register(&OnHardwareReporterPauseChanged);
        if (m_Registered)
            g_RegisteredReporter = this;
    }
    if (m_Sources.runsUnattended() || !m_Sources.submitsAnalytics() || GetPrefsBool(kHardwareReportDoneKey, false))
        return;
    // Marked first: an install tries once, even when the post fails.
    SetPrefsBool(kHardwareReportDoneKey, true);
    Release(m_HardwareRequest);
    m_HardwareRequest = Post("/HWStats.cgi", BuildHardwareReportBody(m_Sources.gatherFacts(), m_Settings.salt));
}

void HardwareInfoReporter::SendHardwareUpdateReport()
{
    if (m_Settings.host.empty())
        return;
    const std::string body = BuildHardwareUpdateBody(m_Sources.gatherFacts());
    Release(m_UpdateRequest);
    m_UpdateRequest = Post("/HWStatsUpdate.cgi", body);
}

void HardwareInfoReporter::Shutdown()
{
    Release(m_HardwareRequest);
    Release(m_UpdateRequest);
    if (m_Registered)
    {
        GetGlobalCallbacks().playerPauseChanged.Unregister(&OnHardwareReporterPauseChanged);
        m_Registered = false;
    }
    if (g_RegisteredReporter == this)
        g_RegisteredReporter = nullptr;
}

void HardwareInfoReporter::OnHardwareReporterPauseChanged(bool paused)
{
    if (g_RegisteredReporter != nullptr)
        g_RegisteredReporter->OnPauseChanged(paused);
}

void HardwareInfoReporter::OnPauseChanged(bool paused)
{
    if (!m_Sources.submitsAnalytics())
        return;
    const int64_t now = m_Sources.now();
    if (!paused && now >= m_NextUpdateTime)
        SendHardwareUpdateReport();
    // Every change counts: an update needs half an hour since the last one.
    m_NextUpdateTime = now + kHardwareUpdateIntervalSeconds;
}

PlatformWebRequest* HardwareInfoReporter::Post(const char* path, const std::string& body) const
{
    const std::vector<uint8_t> bytes(body.begin(), body.end());
    return new PlatformWebRequest("https://" + m_Settings.host + path, bytes,
                                  {{"Content-Type", "application/x-www-form-urlencoded"}});
}

void HardwareInfoReporter::Release(PlatformWebRequest*& request)
{
    if (request != nullptr)
        request->Release();
    request = nullptr;
}

HardwareInfoReporter& GetHardwareInfoReporter()
{
    // Never destroyed: at exit its requests' transfers may still be running
    // on the transfer thread.
    static HardwareInfoReporter& reporter =
        *new HardwareInfoReporter(ReadHardwareReportSettings(), EngineHardwareReportSources());
    return reporter;
}
