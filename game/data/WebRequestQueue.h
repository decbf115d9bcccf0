#pragma once

// The queue of the game's server calls and the holder of the server's base
// address. Sending is switched off in this game: `Send` drops the request,
// so no transfer starts and no callback runs. What the sending coroutine does
// around a transfer (the address, the headers, the reply's reading, the next
// request) is here; the transfer itself waits for the engine's web requests.

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "game/data/WebRequest.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Game
{
class WebRequestQueue : public GameService
{
    BRISOL_CLASS(WebRequestQueue, GameService)

public:
    void Awake();

    static void Send(const Ref<WebRequest>& request);

    // Where a request goes: its address when absolute, else below the base.
    static std::string AddressOf(const WebRequest& request);
    // The headers as a new dictionary of texts.
    static Ref<WebRequest::Headers> CopyHeaders(const Ref<WebRequest::Headers>& headers);
    // A finished transfer: success when it has no error and a reply text; the
    // callback gets the reply parsed as JSON (null, a failure, when it is not
    // JSON). Then the next pending request, or none and not busy.
    static Ref<WebRequest> Complete(const Ref<WebRequest>& request, const Ref<brisol::Object>& transfer,
                                    const std::optional<std::string>& error,
                                    const std::optional<std::string>& replyText);

    static bool IsBusy();
    static const std::string& BaseAddress();
    static std::deque<Ref<WebRequest>>& Pending();
    static GameLogger* Logger();
};
} // namespace Game
