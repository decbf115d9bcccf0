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
    for (int i = 0; i < m_PausesBegun; ++i)
        foundation::BeginModalPause();
    for (const auto& [method, text] : m_Answers)
    {
        if (target.empty())
            foundation::SystemLog("offerwall: no callback handler for %s", method.c_str());
        else
            foundation::SendEngineMessage(target, method, text);
    }
    for (int i = 0; i < m_PausesEnded; ++i)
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
    ++m_PausesBegun;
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
    ++m_PausesEnded;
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
