#pragma once

// PackPrompt: what the three content pack offers share. Each popup counts
// the player's refusals under a preference key of its own and stops offering
// itself after `maxOffers`; it shows one of three states through its rows
// (the offer, the download's progress, the failed download) and answers the
// object that offered it by the "Close" message with one bool.

#include "game/screens/UIPopup.h"
#include "platform/brisol/Delegate.h"
#include "toolkit/UISlider.h"

namespace Game
{
// The prompts' parameterless events (a refusal, a download started).
class PackPromptHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(PackPromptHandler, brisol::MulticastDelegate)
};

class PackPrompt : public UIPopup
{
    BRISOL_CLASS(PackPrompt, UIPopup)

public:
    void ctor();
    void Awake() override;

    bool IsExhausted() const { return timesDeclined >= maxOffers; }

    // Rows that are missing are left alone.
    void ShowOfferState();
    void ShowProgressState();
    void ShowFailedState();
    void SetBar(float value);
    float BarValue() const;
    // The answer to the object that offered the popup.
    void Reply(bool value);
    // One more refusal, saved at once.
    void CountDecline();
    void Activate();
    void Deactivate();

    brisol::Ref<OrvexEngine::GameObject> offerButtons;
    brisol::Ref<OrvexEngine::GameObject> retryRow;
    brisol::Ref<OrvexEngine::GameObject> messageRow;
    brisol::Ref<Toolkit::UISlider> progressBar;
    brisol::Ref<OrvexEngine::GameObject> replyTarget;
    int32_t timesDeclined = 0;
    int32_t maxOffers = 0;

protected:
    // The preference key of this popup's refusals.
    virtual const char* DeclinesKey() const = 0;
    void ShowBar(bool shown);
};
} // namespace Game
