/*
 * Takes the player from an offer through a download to an answer for the object that asked. Offer
 * picks the starting state: an immediate refusal, a download already under way, an automatic start
 * or the plain offer. The download queue gets this object when StartDownload or Retry begins a
 * batch, and its progress and finish messages are bound to SetProgress and Close. A failed batch
 * keeps the prompt open for another try, while success and refusal both leave through Close(true).
 */
#include "game/screens/EnvironmentPackPrompt.h"

#include "game/common/BundleNames.h"
#include "game/common/PromptNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/EnvironmentCatalog.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/HttpHelper.h"
#include "scriptapi/Transform.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UITextLabel.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

bool CatalogueHas(int32_t index)
{
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    // Also covers a catalogue that is not there: a null list has no index. With three entries,
    // index 2 is present and index 3 is not.
    return entries && index >= 0 && index < entries->get_Count();
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

// The offered environment's name in the language shown; empty without one.
std::string OfferedName()
{
    if (!CatalogueHas(EnvironmentPackPrompt::kOfferedEnvironment))
        return std::string();
    const Ref<EnvironmentCatalogEntry> entry =
        EnvironmentCatalog::GetEntries()->get_Item(EnvironmentPackPrompt::kOfferedEnvironment);
    Ref<EnvironmentDefinition> definition;
    // The order of the tests matters: the entry is checked before its name is read, and the
    // definition is used only if loading succeeded and filled it.
    if (entry.IsNull() || !EnvironmentDefinition::Load(entry->name, definition, false) || definition.IsNull())
        return std::string();
    return Utf8(definition->GetDisplayName());
}
} // namespace

BRISOL_REGISTER(EnvironmentPackPrompt, "Bilm", "Game")
void EnvironmentPackPrompt::Bind(brisol::ClassBuilder<EnvironmentPackPrompt>& c)
{
    c.Method<&EnvironmentPackPrompt::Offer>("Offer");
    // This and the next method are bound under the message constants, not their C++ names, so a
    // sender must use those constants to reach them.
    c.Method<&EnvironmentPackPrompt::SetProgress>(kProgressMessage);
    c.Method<&EnvironmentPackPrompt::Close>(kFinishMessage);
    c.Method<&EnvironmentPackPrompt::StartDownload>("StartDownload");
    c.Method<&EnvironmentPackPrompt::Decline>("Decline");
    c.Method<&EnvironmentPackPrompt::Retry>("Retry");
    c.Method<&EnvironmentPackPrompt::Finish>("Finish");
    c.Method<&EnvironmentPackPrompt::OnBackKey>("OnBackKey");
    c.Method<&EnvironmentPackPrompt::add_Declined>("add_Declined");
    c.Method<&EnvironmentPackPrompt::remove_Declined>("remove_Declined");
    c.Method<&EnvironmentPackPrompt::add_DownloadStarted>("add_DownloadStarted");
    c.Method<&EnvironmentPackPrompt::remove_DownloadStarted>("remove_DownloadStarted");
}

const char* EnvironmentPackPrompt::DeclinesKey() const
{
    return PromptNames::kEnvironmentDeclinesKey;
}

void EnvironmentPackPrompt::Offer(Ref<OrvexEngine::GameObject> target, bool force, bool autoStart)
{
    replyTarget = target;
    SetBar(0.0f);
    // Once the prompt is exhausted it answers false without ever being shown. Force overrides
    // that, as for a pack the player asked for by tapping.
    if (IsExhausted() && !force)
    {
        Reply(false);
        return;
    }
    Activate();
    ShowOfferText();
    if (ContentDownloadQueue::IsDownloading())
    {
        // A batch already running is joined rather than begun a second time, and the prompt goes
        // straight to its progress view.
        ContentDownloadQueue::Reattach();
        ShowProgressState();
    }
    else if (force && autoStart)
    {
        ShowProgressState();
        StartDownload();
    }
    else
    {
        ShowOfferState();
    }
}

void EnvironmentPackPrompt::ShowOfferText()
{
    const std::string name = OfferedName();
    // Without a name the label keeps the text it already has, and its localising component stays
    // enabled.
    if (name.empty())
        return;
    const Ref<OrvexEngine::Transform> child =
        get_transform()->Find(brisol::NewStringFromUTF8(PromptNames::kOfferLabelPath));
    if (!PrefabResources::Alive(Ref<brisol::Object>(child.Get())))
        return;
    const Ref<OrvexEngine::GameObject> label = child->get_gameObject();
    if (const Ref<Toolkit::UILocalize> localize = label->GetComponent<Toolkit::UILocalize>(); localize)
        localize->set_enabled(false);
    const Ref<Toolkit::UITextLabel> text = label->GetComponent<Toolkit::UITextLabel>();
    if (!text)
        return;
    std::string format = Utf8(LocalizationService::GetOrCreate()->Get(
        brisol::NewStringFromUTF8(PromptNames::kEnvironmentOfferKey)));
    // Only the first placeholder is replaced, and 3 is the length of "{0}": "Get {0} now" with the
    // name Coast becomes "Get Coast now". A text without the placeholder is shown as it is.
    if (const size_t at = format.find("{0}"); at != std::string::npos)
        format.replace(at, 3, name);
    text->set_text(brisol::NewStringFromUTF8(format.c_str()));
}

void EnvironmentPackPrompt::SetProgress(float value)
{
    // The bar only rises: after 0.6 a report of 0.4 is dropped. Offer resets it through SetBar,
    // which bypasses this test.
    if (value > BarValue())
        SetBar(value);
}

void EnvironmentPackPrompt::Close(bool done)
{
    // A failure sends no reply: the opener keeps waiting while the failed state is shown, until a
    // later Close(true) answers it.
    if (!done)
    {
        ShowFailedState();
        return;
    }
    Deactivate();
    Reply(true);
}

void EnvironmentPackPrompt::StartDownload()
{
    // Handlers hear of the start before the connection is looked at, so the event also fires for
    // an attempt that then fails for want of a network.
    if (DownloadStarted.HasHandlers())
        DownloadStarted.Invoke();
    UIManager::SetObjectHidden(offerButtons, true);
    ShowBar(true);
    const Ref<HttpHelper> network = ServiceRegistry::Find<HttpHelper>();
    // Entries 2 and 3 both being in the catalogue is enough to begin offline. Otherwise a
    // connection is required; failing that, the helper is asked to check on behalf of this object,
    // and with no helper the attempt ends as failed.
    if ((CatalogueHas(2) && CatalogueHas(3)) || HttpHelper::IsConnected())
        ContentDownloadQueue::Begin(get_gameObject());
    else if (network)
        network->CheckConnection(get_gameObject());
    else
        Close(false);
}

void EnvironmentPackPrompt::Retry()
{
    ContentDownloadQueue::Begin(get_gameObject());
}

void EnvironmentPackPrompt::Finish()
{
    Close(true);
}

void EnvironmentPackPrompt::Decline()
{
    // The refusal is counted before the handlers run, so they already see the new count.
    CountDecline();
    if (Declined.HasHandlers())
        Declined.Invoke();
    ContentDownloadQueue::Reattach();
    // Passes true although the player refused, because false would bring up the failed state
    // instead of closing. The opener is thus answered as after a finished download, and the queue
    // is cancelled only once that is done.
    Close(true);
    ContentDownloadQueue::Cancel();
}

void EnvironmentPackPrompt::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // The key press is claimed before Decline runs, so that handlers and the opener, which are
    // called from within it, already find it taken and one press does not act twice.
    UIManager::backKeyHandled = true;
    Decline();
}
} // namespace Game
