/*
 * Holds the request queue's state and does the work around a transfer. The static methods share
 * one QueueState, so they need no instance, but the logger and base address are there only once
 * Awake has run. Complete reports a finished transfer to its callback and hands back the next
 * request, which the caller then has to carry out.
 */
#include "game/data/WebRequestQueue.h"

#include "game/common/GameNames.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"

namespace Game
{
namespace
{
struct QueueState
{
    // Null until Awake makes it, which is why Complete tests it before each warning.
    std::unique_ptr<GameLogger> logger;
    std::deque<Ref<WebRequest>> pending;
    bool busy = false;
    std::string baseAddress;
};
brisol::ClassStatic<std::shared_ptr<QueueState>> s_State(+[]() { return std::make_shared<QueueState>(); });
brisol::ClassStatic<Ref<WebRequestQueue>> s_Instance;

QueueState& State()
{
    return **s_State;
}
} // namespace

BRISOL_REGISTER(WebRequestQueue, "Bilm", "Game")
void WebRequestQueue::Bind(brisol::ClassBuilder<WebRequestQueue>&) {}

void WebRequestQueue::Awake()
{
    State().logger = std::make_unique<GameLogger>(GetClass()->GetFullName());
    // The warning stops nothing: the newer instance still takes the place below.
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(s_Instance.Get().Get())))
        State().logger->Warning("A second request queue: it replaces the first");
    // An empty address is logged as an error, yet Awake carries on; relative requests then resolve
    // to their bare path.
    State().baseAddress = GameConfig::GetString(kServerAddressKey, "");
    if (State().baseAddress.empty())
        State().logger->Error("No server address is configured: requests have nowhere to go");
    s_Instance = Ref<WebRequestQueue>(this);
}

void WebRequestQueue::Send(const Ref<WebRequest>&) {}

std::string WebRequestQueue::AddressOf(const WebRequest& request)
{
    const std::string address = brisol::StringToUTF8(request.Address.Get());
    // The two parts are joined with nothing between them, so one must bring the slash: "host/api/"
    // and "score" give "host/api/score".
    return request.IsAbsolute ? address : State().baseAddress + address;
}

Ref<WebRequest::Headers> WebRequestQueue::CopyHeaders(const Ref<WebRequest::Headers>& headers)
{
    Ref<WebRequest::Headers> copy = brisol::New<WebRequest::Headers>();
    // Entries go into a new dictionary, so adding to the copy leaves the request's own headers as
    // they were. The argument must not be null.
    headers->ForEach([&](const Ref<brisol::String>& key, const Ref<brisol::String>& value)
                     { copy->set_Item(key, value); });
    return copy;
}

Ref<WebRequest> WebRequestQueue::Complete(const Ref<WebRequest>& request, const Ref<brisol::Object>& transfer,
                                          const std::optional<std::string>& error,
                                          const std::optional<std::string>& replyText)
{
    QueueState& state = State();
    bool succeeded = !error.has_value() && replyText.has_value();
    if (error.has_value() && state.logger)
        state.logger->Warning("Server request failed: " + *error);
    // The reply is parsed only for a callback; without one, an unreadable reply passes unlogged.
    if (request->Callback)
    {
        Ref<brisol::Object> reply;
        if (succeeded)
        {
            try
            {
                reply = JsonText::Deserialize(
                    brisol::NewStringFromUTF8(replyText->data(), replyText->size()).Get());
                // Text that parses to null counts as a failure too, so a callback told of success
                // always has a reply.
                if (reply.IsNull())
                {
                    succeeded = false;
                    if (state.logger)
                        state.logger->Warning("Server reply is no JSON: " + AddressOf(*request));
                }
            }
            catch (const brisol::ScriptException& raised)
            {
                succeeded = false;
                reply = nullptr;
                if (state.logger)
                    state.logger->Warning("Server reply of " + AddressOf(*request) + " unreadable: " +
                                          brisol::StringToUTF8(raised.GetException()->m_Message.Get()));
            }
        }
        // The callback runs outside the try block, so an exception of its own is not taken for a
        // bad reply. It also runs before the queue is looked at, so a request it adds to the
        // pending ones can be the next returned.
        request->Callback(transfer, succeeded, reply);
    }
    // Busy is cleared only when nothing waits; while requests remain, the flag is left as it is.
    if (state.pending.empty())
    {
        state.busy = false;
        return nullptr;
    }
    Ref<WebRequest> next = state.pending.front();
    state.pending.pop_front();
    return next;
}

bool WebRequestQueue::IsBusy()
{
    return State().busy;
}

const std::string& WebRequestQueue::BaseAddress()
{
    return State().baseAddress;
}

std::deque<Ref<WebRequest>>& WebRequestQueue::Pending()
{
    return State().pending;
}

GameLogger* WebRequestQueue::Logger()
{
    return State().logger.get();
}
} // namespace Game
