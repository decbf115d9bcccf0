/*
 * Each refresh has to pass two configuration switches, which default to on, and the requesting
 * flag. It then starts a coroutine that queues a single web request and lowers the flag again.
 */
#include "game/services/RemoteRequestService.h"

#include "game/data/GameConfig.h"
#include "game/data/WebRequest.h"
#include "game/data/WebRequestQueue.h"

#include <string>

namespace Game
{
BRISOL_REGISTER(RemoteRequestService, "Bilm", "Game")
void RemoteRequestService::Bind(brisol::ClassBuilder<RemoteRequestService>& c)
{
    c.Field("automaticRequestAllowed", &RemoteRequestService::automaticRequestAllowed);
    c.Field("requesting", &RemoteRequestService::requesting, brisol::kFieldPrivate);
    c.Field("requestsSent", &RemoteRequestService::requestsSent, brisol::kFieldPrivate);
    c.Method<&RemoteRequestService::Refresh>("Refresh");
    c.Method<&RemoteRequestService::RequestRoutine>("RequestRoutine");
}

void RemoteRequestService::Refresh()
{
    if (!GameConfig::GetBool(kEnabledKey, true) || !GameConfig::GetBool(kRefreshEnabledKey, true) || requesting)
        return;
    // Raised before the coroutine starts, so a second call in the same frame is turned away by the
    // check above.
    requesting = true;
    StartCoroutine(RequestRoutine());
}

Ref<brisol::IEnumerator> RemoteRequestService::RequestRoutine()
{
    co_yield nullptr;
    // Built after the yield, so a change to automaticRequestAllowed in the frame of the call still
    // counts; true gives "settings/refresh?automatic=1".
    const std::string address =
        std::string(kRequestPath) + "?automatic=" + (automaticRequestAllowed ? "1" : "0");
    WebRequestQueue::Send(brisol::New<WebRequest>(brisol::NewStringFromUTF8(address.c_str())));
    requestsSent += 1;
    requesting = false;
}
} // namespace Game
