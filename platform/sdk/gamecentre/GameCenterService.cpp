/*
 * Keeps one shared pair of models, service and plugin, and hands them out only through a Session
 * that holds the mutex for its lifetime. Methods change the models at once, but queue engine
 * messages and the pauses of opened views as steps. The destructor unlocks and then runs the steps
 * in the order they were queued.
 */
#include "platform/sdk/gamecentre/GameCenterService.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/WholeFile.h"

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
};

State& TheState()
{
    // Built on the first call, which C++ makes thread-safe, so no start-up order matters.
    static State state;
    return state;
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

// The mutex is not recursive: a thread that already holds a Session must pass it on, not open a
// second one.
Session::Session() : service(TheState().service), plugin(TheState().plugin), m_Lock(TheState().mutex) {}

Session::~Session()
{
    // Members are destroyed only after this body, so without the explicit unlock the steps would
    // run under the lock.
    m_Lock.unlock();
    for (const std::function<void()>& step : m_AfterUnlock)
        step();
}

bool Session::Available() const
{
    return service.present && foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "4.1");
}

bool Session::Manager()
{
    if (!Available())
        return false;
    // The archive is read once; a second read would overwrite scores kept in memory since.
    if (!plugin.created)
    {
        plugin.created = true;
        plugin.failedScores = LoadFailedScores();
    }
    return true;
}

const std::string* Session::Failure(const std::string& operation) const
{
    // The pointer leads into the map, so use or copy it while the Session lives.
    const auto found = service.failures.find(operation);
    return found == service.failures.end() ? nullptr : &found->second;
}

void Session::Send(const std::string& method, const std::string& text)
{
    m_AfterUnlock.push_back([method, text] { foundation::SendEngineMessage(kManagerObject, method, text); });
}

void Session::SendMultiplayer(const std::string& method, const std::string& text)
{
    m_AfterUnlock.push_back([method, text] { foundation::SendEngineMessage(kMultiplayerObject, method, text); });
}

void Session::OpenView(const std::string& kind, const std::string& shown)
{
    plugin.shownViews.push_back(shown);
    plugin.openViews.push_back(kind);
    m_AfterUnlock.push_back([] { foundation::BeginModalPause(); });
}

std::string Session::CloseView()
{
    if (plugin.openViews.empty())
        return {};
    std::string kind = plugin.openViews.back();
    plugin.openViews.pop_back();
    m_AfterUnlock.push_back([] { foundation::EndModalPause(); });
    return kind;
}

void Session::SaveFailedScores()
{
    const std::string path = FailedScoresPath();
    std::string error;
    // A failed write is only logged; the scores stay in memory.
    if (path.empty() || !foundation::WriteWholeFile(path, EncodeFailedScores(plugin.failedScores), &error))
        foundation::SystemLog("cannot keep the failed scores: %s", path.empty() ? "no home folder" : error.c_str());
}
} // namespace gamecentre
