/*
 * Decides how the atlas pack is offered and drives the popup through its offer, progress and
 * failed states. Offer picks the state; StartDownload and Retry hand the prompt's own object to
 * AtlasPackDownloader, whose messages come back as SetProgress and Close. Close either leaves the
 * popup open on the failed state or deactivates it and replies to the target stored by Offer.
 */
#include "game/screens/AtlasPackPrompt.h"

#include "game/common/BundleNames.h"
#include "game/common/PromptNames.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/UIManager.h"
#include "game/services/HttpHelper.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(AtlasPackPrompt, "Bilm", "Game")
void AtlasPackPrompt::Bind(brisol::ClassBuilder<AtlasPackPrompt>& c)
{
    c.Method<&AtlasPackPrompt::Offer>("Offer");
    // Bound under the constants the downloader sends, so the names on both sides stay the same.
    c.Method<&AtlasPackPrompt::SetProgress>(kProgressMessage);
    c.Method<&AtlasPackPrompt::Close>(kFinishMessage);
    c.Method<&AtlasPackPrompt::StartDownload>("StartDownload");
    c.Method<&AtlasPackPrompt::Decline>("Decline");
    c.Method<&AtlasPackPrompt::Retry>("Retry");
    c.Method<&AtlasPackPrompt::Finish>("Finish");
    c.Method<&AtlasPackPrompt::ShowOfferButtons>("ShowOfferButtons");
    c.Method<&AtlasPackPrompt::OnBackKey>("OnBackKey");
    c.Method<&AtlasPackPrompt::add_Declined>("add_Declined");
    c.Method<&AtlasPackPrompt::remove_Declined>("remove_Declined");
    c.Method<&AtlasPackPrompt::add_DownloadStarted>("add_DownloadStarted");
    c.Method<&AtlasPackPrompt::remove_DownloadStarted>("remove_DownloadStarted");
}

const char* AtlasPackPrompt::DeclinesKey() const
{
    return PromptNames::kAtlasDeclinesKey;
}

void AtlasPackPrompt::Offer(Ref<OrvexEngine::GameObject> target, bool force, bool autoStart)
{
    replyTarget = target;
    SetBar(0.0f);
    // force overrides the exhausted offer; otherwise the target hears false and the popup is not
    // activated.
    if (IsExhausted() && !force)
    {
        Reply(false);
        return;
    }
    if (AtlasPackDownloader::IsBusy())
    {
        Activate();
        ShowProgressState();
        AtlasPackDownloader::Reattach();
    }
    else if (AtlasPackDownloader::IsCached())
    {
        // The stored pack is applied at once: the offerer hears its end.
        AtlasPackDownloader::Begin(target);
    }
    else
    {
        Activate();
        if (force && autoStart)
        {
            ShowProgressState();
            StartDownload();
        }
        else
        {
            ShowOfferState();
        }
    }
}

void AtlasPackPrompt::Close(bool done)
{
    if (!done)
    {
        ShowFailedState();
        return;
    }
    Deactivate();
    Reply(true);
}

void AtlasPackPrompt::StartDownload()
{
    if (DownloadStarted.HasHandlers())
        DownloadStarted.Invoke();
    UIManager::SetObjectHidden(offerButtons, true);
    ShowBar(true);
    // A stored pack needs no connection. Otherwise, when offline, the connection check gets this
    // object, and without that service the popup goes straight to its failed state.
    if (AtlasPackDownloader::IsCached() || HttpHelper::IsConnected())
    {
        AtlasPackDownloader::Begin(get_gameObject());
        return;
    }
    if (const Ref<HttpHelper> network = ServiceRegistry::Find<HttpHelper>(); network)
        network->CheckConnection(get_gameObject());
    else
        Close(false);
}

void AtlasPackPrompt::Retry()
{
    // Goes directly to the downloader, so DownloadStarted is not raised a second time.
    AtlasPackDownloader::Begin(get_gameObject());
}

void AtlasPackPrompt::ShowOfferButtons()
{
    UIManager::SetObjectHidden(offerButtons, false);
}

void AtlasPackPrompt::Decline()
{
    CountDecline();
    if (Declined.HasHandlers())
        Declined.Invoke();
    AtlasPackDownloader::Reattach();
    // Declining closes like a finished download, so the target hears true here as well.
    Close(true);
}

void AtlasPackPrompt::OnBackKey()
{
    // The flag is shared through UIManager: one press is acted on once, and it is set before
    // Decline runs.
    if (*UIManager::backKeyHandled)
        return;
    UIManager::backKeyHandled = true;
    Decline();
}
} // namespace Game
