#pragma once

// RemoteRequestService: asks the publisher's server for the game's remote
// settings. `Refresh` hands one request to the web request queue a frame
// later, unless the configuration switches the requests or their refresh
// off; the UI manager tells it whether the request counts as an automatic
// one (no screen asked for content) or as one a player's action caused.

#include "game/data/GameService.h"
#include "platform/brisol/Enumerator.h"

namespace Game
{
class RemoteRequestService : public GameService
{
    BRISOL_CLASS(RemoteRequestService, GameService)

public:
    static constexpr char kEnabledKey[] = "remote.requests.enabled";
    static constexpr char kRefreshEnabledKey[] = "remote.requests.refresh";
    static constexpr char kRequestPath[] = "settings/refresh";

    void Refresh();
    Ref<brisol::IEnumerator> RequestRoutine();

    bool automaticRequestAllowed = true;
    // One request at a time: a refresh while one waits adds none.
    bool requesting = false;
    int32_t requestsSent = 0;
};
} // namespace Game
