/*
 * Keeps the refusal count and the row states that the content pack popups share. The constructor
 * sets the limit, Awake restores the count from the preferences, and CountDecline raises it and
 * writes it back under the same key. IsExhausted compares only the two fields in memory, so its
 * answer reflects saved refusals only once Awake has run.
 */
#include "game/screens/PackPrompt.h"

#include "game/common/PromptNames.h"
#include "game/common/ScreenNames.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/Boxing.h"
#include "scriptapi/PlayerPrefs.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(PackPromptHandler, "Bilm", "Game")
void PackPromptHandler::Bind(brisol::ClassBuilder<PackPromptHandler>&) {}

BRISOL_REGISTER(PackPrompt, "Bilm", "Game")
void PackPrompt::Bind(brisol::ClassBuilder<PackPrompt>& c)
{
    c.Field("offerButtons", &PackPrompt::offerButtons);
    c.Field("retryRow", &PackPrompt::retryRow);
    c.Field("messageRow", &PackPrompt::messageRow);
    c.Field("progressBar", &PackPrompt::progressBar);
    c.Field("replyTarget", &PackPrompt::replyTarget, brisol::kFieldPrivate);
    c.Field("timesDeclined", &PackPrompt::timesDeclined, brisol::kFieldPrivate);
    c.Field("maxOffers", &PackPrompt::maxOffers, brisol::kFieldPrivate);
    c.Method<&PackPrompt::IsExhausted>("IsExhausted");
}

void PackPrompt::ctor()
{
    maxOffers = PromptNames::kMaxOffers;
}

void PackPrompt::Awake()
{
    UIPopup::Awake();
    // DeclinesKey comes from the derived popup, which keeps the counts apart; a key never written
    // reads as 0 refusals.
    timesDeclined = OrvexEngine::PlayerPrefs::GetInt(Text(DeclinesKey()), 0);
}

void PackPrompt::ShowOfferState()
{
    UIManager::SetObjectHidden(messageRow, false);
    UIManager::SetObjectHidden(offerButtons, false);
    UIManager::SetObjectHidden(retryRow, true);
    ShowBar(false);
}

void PackPrompt::ShowProgressState()
{
    UIManager::SetObjectHidden(messageRow, false);
    UIManager::SetObjectHidden(offerButtons, true);
    UIManager::SetObjectHidden(retryRow, true);
    ShowBar(true);
}

// Only the retry row and the bar change here. Coming from the progress state, the message
// therefore stays up and the offer buttons stay hidden.
void PackPrompt::ShowFailedState()
{
    UIManager::SetObjectHidden(retryRow, false);
    ShowBar(false);
}

void PackPrompt::ShowBar(bool shown)
{
    if (PrefabResources::Alive(Ref<brisol::Object>(progressBar.Get())))
        UIManager::SetObjectHidden(progressBar->get_gameObject(), !shown);
}

void PackPrompt::SetBar(float value)
{
    if (PrefabResources::Alive(Ref<brisol::Object>(progressBar.Get())))
        progressBar->set_sliderValue(value);
}

float PackPrompt::BarValue() const
{
    // A bar that is missing or destroyed reads as 0, the same as an empty one.
    return PrefabResources::Alive(Ref<brisol::Object>(progressBar.Get())) ? progressBar->get_sliderValue() : 0.0f;
}

void PackPrompt::Reply(bool value)
{
    // The local reference keeps the target for the length of the call, even if the message's
    // receiver changes replyTarget. Without a target the answer is dropped.
    if (const Ref<OrvexEngine::GameObject> target = replyTarget; target)
        target->SendMessage(Text(ScreenNames::kCloseMessage), brisol::Box<bool>(value));
}

void PackPrompt::CountDecline()
{
    // The field is raised first because the same value is then stored: after 2 refusals this
    // writes 3, and IsExhausted sees 3 at once.
    timesDeclined += 1;
    OrvexEngine::PlayerPrefs::SetInt(Text(DeclinesKey()), timesDeclined);
    OrvexEngine::PlayerPrefs::Save();
}

void PackPrompt::Activate()
{
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

void PackPrompt::Deactivate()
{
    Toolkit::UITools::SetActive(get_gameObject(), false);
}
} // namespace Game
