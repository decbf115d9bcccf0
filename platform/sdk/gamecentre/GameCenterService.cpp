#include "platform/sdk/gamecentre/GameCenterService.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/WholeFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gamecentre
{
namespace
{
constexpr char kManagerObject[] = "GameCenterManager";
constexpr char kMultiplayerObject[] = "GameCenterMultiplayerManager";

struct State
{
    std::mutex mutex;
    ServiceModel service;
    PluginModel plugin;
    // The modal pauses begun for open views and not yet ended.
    int pausesHeld = 0;
};

State& TheState()
{
    static State state;
    return state;
}

// Held while the pauses are brought in line with the open views, so a view
// opened on one thread and closed at once on another cannot have its close
// told before its open (the close ignored, the pause left on). Recursive:
// the player's pause runs scripts, which may call the plugin again.
std::recursive_mutex& PauseMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Begins a pause for each view opened since and ends one for each closed.
void FollowOpenViews()
{
    std::lock_guard<std::recursive_mutex> pause(PauseMutex());
    int change = 0;
    {
        State& state = TheState();
        std::lock_guard<std::mutex> lock(state.mutex);
        const int open = static_cast<int>(state.plugin.openViews.size());
        change = open - state.pausesHeld;
        state.pausesHeld = open;
    }
    for (; change > 0; --change)
        foundation::BeginModalPause();
    for (; change < 0; ++change)
        foundation::EndModalPause();
}

std::vector<KeptScore> LoadFailedScores()
{
    const std::string path = FailedScoresPath();
    std::ifstream file(path, std::ios::binary);
    if (path.empty() || !file)
        return {};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    bool damaged = false;
    std::vector<KeptScore> scores = DecodeFailedScores(bytes.str(), &damaged);
    if (damaged)
        foundation::SystemLog("the failed-score archive is damaged; starting with no failed scores");
    return scores;
}
} // namespace

Session::Session() : service(TheState().service), plugin(TheState().plugin), m_Lock(TheState().mutex) {}

Session::~Session()
{
    m_Lock.unlock();
    // The player is paused or resumed before the answers go.
    FollowOpenViews();
    for (const std::function<void()>& step : m_AfterUnlock)
        step();
}

bool Session::Available() const
{
    return service.present &&
           foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "4.1");
}

bool Session::Manager()
{
    if (!Available())
        return false;
    if (!plugin.created)
    {
        plugin.created = true;
        plugin.failedScores = LoadFailedScores();
    }
    return true;
}

const std::string* Session::Failure(const std::string& operation) const
{
    const auto found = service.failures.find(operation);
    return found == service.failures.end() ? nullptr : &found->second;
}

void Session::Send(const std::string& method, const std::string& text)
{
    m_AfterUnlock.push_back([method, text] { foundation::SendEngineMessage(kManagerObject, method, text); });
}

void Session::SendMultiplayer(const std::string& method, const std::string& text)
{
    m_AfterUnlock.push_back([method, text]
                            { foundation::SendEngineMessage(kMultiplayerObject, method, text); });
}

void Session::OpenView(const std::string& kind, const std::string& shown)
{
    plugin.shownViews.push_back(shown);
    plugin.openViews.push_back(kind);
}

std::string Session::CloseView(const std::string& kind)
{
    std::vector<std::string>& views = plugin.openViews;
    auto view = views.rbegin();
    while (!kind.empty() && view != views.rend() && *view != kind)
        ++view;
    if (view == views.rend())
        return {};
    std::string closed = *view;
    views.erase(std::next(view).base());
    return closed;
}

bool Session::HasView(const std::string& kind) const
{
    return std::find(plugin.openViews.begin(), plugin.openViews.end(), kind) != plugin.openViews.end();
}

void Session::SaveFailedScores()
{
    const std::string path = FailedScoresPath();
    std::string error;
    if (path.empty() || !foundation::WriteWholeFile(path, EncodeFailedScores(plugin.failedScores), &error))
        foundation::SystemLog("cannot keep the failed scores: %s",
                              path.empty() ? "no home folder" : error.c_str());
}
} // namespace gamecentre
