#pragma once
// One step of the offer-wall stand-in under its lock. What the step decides
// to tell the engine (answers, and the pauses that follow the views open) is
// kept and happens when the step ends, after the lock is released, so a hook
// that calls back into the plugin cannot deadlock it.

#include "platform/sdk/offerwall/OfferwallState.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace offerwall::detail
{
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    PluginState& state;

    // An answer to the handler object.
    void Send(std::string method, std::string text);
    // Puts a view on screen: the player pauses until it closes.
    void OpenView(OpenView view);
    // Closes the view on top with its closing answers; false when none is open.
    bool CloseTopView();
    // Whether a failure of `what` was armed, disarming it.
    bool TakeFailure(const std::string& what);

private:
    std::unique_lock<std::mutex> m_Lock;
    std::vector<std::pair<std::string, std::string>> m_Answers;
};

// "%i" of a 32-bit value, as the plugin writes numbers.
std::string DecimalText(int32_t value);
// A C string argument: null reads as "".
inline std::string Arg(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace offerwall::detail
