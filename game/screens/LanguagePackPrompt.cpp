/*
 * Offers a language pack download and reports the outcome to the object that asked. Offer shows
 * the prompt and either has the connection checked or starts the loader; the loader gets this game
 * object, whose progress and finish messages are bound below. Finishing and declining both end in
 * Close, which replies.
 */
#include "game/screens/LanguagePackPrompt.h"

#include "game/common/BundleNames.h"
#include "game/common/PromptNames.h"
#include "game/data/BundleManager.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/LanguagePackLoader.h"
#include "game/screens/UIManager.h"
#include "game/services/HttpHelper.h"

#include <climits>

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(LanguagePackPrompt, "Bilm", "Game")
void LanguagePackPrompt::Bind(brisol::ClassBuilder<LanguagePackPrompt>& c)
{
    c.Method<&LanguagePackPrompt::Offer>("Offer");
    c.Method<&LanguagePackPrompt::SetProgress>(kProgressMessage);
    // The finish message runs Close directly, so its flag becomes the reply.
    c.Method<&LanguagePackPrompt::Close>(kFinishMessage);
    c.Method<&LanguagePackPrompt::StartDownload>("StartDownload");
    c.Method<&LanguagePackPrompt::Decline>("Decline");
    c.Method<&LanguagePackPrompt::OnBackKey>("OnBackKey");
}

const char* LanguagePackPrompt::DeclinesKey() const
{
    return PromptNames::kLanguageDeclinesKey;
}

void LanguagePackPrompt::Offer(Ref<OrvexEngine::GameObject> target, Ref<brisol::String> bundleName)
{
    replyTarget = target;
    offered = true;
    // Once exhausted, the prompt never appears, but the asker still gets its answer.
    if (IsExhausted())
    {
        Reply(false);
        return;
    }
    Activate();
    SetBar(0.0f);
    LocalizationService::GetOrCreate()->LoadDeviceLanguageTable();
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    const bool stored = bundles && bundles->HasCachedVersion(bundleName, -INT_MAX);
    const Ref<HttpHelper> network = ServiceRegistry::Find<HttpHelper>();
    // The check is made only for a pack not stored while offline, and needs the helper; otherwise
    // the loader starts directly.
    if (!stored && !HttpHelper::IsConnected() && network)
        network->CheckConnection(get_gameObject());
    else
        StartDownload();
}

void LanguagePackPrompt::StartDownload()
{
    // Without a loader the prompt closes with false, so the asker is not left waiting.
    if (const Ref<LanguagePackLoader> loader = LanguagePackLoader::get_Instance(); loader)
        loader->Begin(get_gameObject());
    else
        Close(false);
}

void LanguagePackPrompt::Close(bool done)
{
    Deactivate();
    Reply(done);
}

void LanguagePackPrompt::Decline()
{
    // Counted only here, so a download that ends with false does not count as a decline.
    CountDecline();
    LanguagePackLoader::Reset();
    Close(false);
}

void LanguagePackPrompt::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // The flag is shared, so setting it marks this key press as used for other handlers that check
    // it.
    UIManager::backKeyHandled = true;
    Decline();
}
} // namespace Game
