#include "platform/sdk/offerwall/OfferwallTransaction.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"

#include <algorithm>
#include <charconv>

namespace offerwall::detail
{
namespace
{
std::mutex& PluginMutex()
{
    static std::mutex mutex;
    return mutex;
}

PluginState& StoredState()
{
    static PluginState state;
    return state;
}

// Held while the pauses are brought in line with the open views, so a view
// opened on one thread and dismissed at once on another cannot have its
// dismissal told before its opening (the resume ignored, the pause left on).
// Recursive: the player's pause runs scripts, which may call the plugin again.
std::recursive_mutex& PauseMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// The pauses begun for open views and not yet ended, under `PauseMutex`.
// Kept apart from the plugin's state, so a reset that forgets the views
// still has their pauses ended.
int& PausesHeld()
{
    static int held = 0;
    return held;
}

// How many pauses to begin (above zero) or end (below) to match the open views,
// counting them as done.
int TakePauseChange()
{
    size_t open = 0;
    {
        std::lock_guard<std::mutex> lock(PluginMutex());
        open = StoredState().openViews.size();
    }
    const int change = static_cast<int>(open) - PausesHeld();
    PausesHeld() = static_cast<int>(open);
    return change;
}
} // namespace

Transaction::Transaction() : state(StoredState()), m_Lock(PluginMutex())
{
    RegisterOfferwallControl();
}

Transaction::~Transaction()
{
    // The handler name as it stands when the step ends: a step that sets it
    // answers to the new one.
    const std::string target = state.callbackHandlerName;
    m_Lock.unlock();
    // The player pauses before a view's opening answers and resumes after
    // its closing ones.
    std::lock_guard<std::recursive_mutex> pause(PauseMutex());
    int change = TakePauseChange();
    for (; change > 0; --change)
        foundation::BeginModalPause();
    for (const auto& [method, text] : m_Answers)
    {
        if (target.empty())
            foundation::SystemLog("offerwall: no callback handler for %s", method.c_str());
        else
            foundation::SendEngineMessage(target, method, text);
    }
    for (; change < 0; ++change)
        foundation::EndModalPause();
}

void Transaction::Send(std::string method, std::string text)
{
    m_Answers.emplace_back(std::move(method), std::move(text));
}

void Transaction::OpenView(struct OpenView view)
{
    if (view.eventGuid.empty())
        Send("ViewOpened", DecimalText(view.type));
    else
    {
        Send("ContentWillAppear", view.eventGuid);
        Send("ContentDidAppear", view.eventGuid);
    }
    state.openViews.push_back(std::move(view));
}

bool Transaction::CloseTopView()
{
    if (state.openViews.empty())
        return false;
    const struct OpenView view = state.openViews.back();
    state.openViews.pop_back();
    if (view.eventGuid.empty())
        Send("ViewClosed", DecimalText(view.type));
    else
    {
        Send("ContentWillDisappear", view.eventGuid);
        Send("ContentDidDisappear", view.eventGuid);
    }
    return true;
}

bool Transaction::TakeFailure(const std::string& what)
{
    auto found = std::find(state.armedFailures.begin(), state.armedFailures.end(), what);
    if (found == state.armedFailures.end())
        return false;
    state.armedFailures.erase(found);
    return true;
}

std::string DecimalText(int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace offerwall::detail
