#pragma once

// HttpHelper: the service that owns the content catalogue. It loads the
// catalogue from the configuration's JSON document when asked, tells the
// waiting object when it is ready, raises the highest known versions of the
// stored bundles to what the catalogue offers, shows the game's standard
// error message and checks the connection for a download that waits on it.

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "game/services/ContentCatalogue.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/WWW.h"

#include <memory>

namespace Game
{
class HttpHelper : public GameService
{
    BRISOL_CLASS(HttpHelper, GameService)

public:
    void ctor();
    void Awake();

    void RequestCatalogue(Ref<OrvexEngine::GameObject> target);
    void StartLoading();
    Ref<brisol::IEnumerator> LoadCatalogue();
    // True when at least one list item was read; the entries read before a
    // fault stay.
    bool OnCatalogueText(Ref<OrvexEngine::WWW> request, bool ok, Ref<brisol::Object> json);
    bool CheckBundleVersion(Ref<brisol::String> bundleName);
    bool HasEntries() { return catalogue->HasEntries(); }
    static void ShowError(Ref<brisol::String> title, Ref<brisol::String> detail);

    // The configuration's switch of the connection check.
    static constexpr char kConnectionCheckKey[] = "network.connectionCheck";

    // The device's network is reachable. No host is contacted.
    static bool IsConnected();
    // The listener hears "StartDownload" when the device is connected, else
    // "Close" (false): a frame later, or at once when the configuration
    // switches the check off. A check already under way answers the latest
    // listener.
    void CheckConnection(Ref<OrvexEngine::GameObject> listener);
    Ref<brisol::IEnumerator> ConnectionCheck();

    bool IsLoading() const { return loading; }

    std::shared_ptr<GameLogger> logger;
    Ref<ContentCatalogue> catalogue;
    bool loadRequested = false;
    bool loading = false;
    Ref<OrvexEngine::GameObject> callbackTarget;
    Ref<OrvexEngine::GameObject> connectionListener;
    bool checkingConnection = false;

private:
    void AnswerConnectionCheck();
};
} // namespace Game
