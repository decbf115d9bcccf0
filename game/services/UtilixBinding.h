#pragma once

// The utility plugin the game asks for its system alerts and its review
// prompt. UtilixBinding is the calling side: each call goes to the plugin at
// once and returns. Answers come back later as native messages to the game
// object named "UtilixManager", whose UtilixManager component turns each into
// a static event: a pressed alert button raises AlertButtonClicked with the
// button's title during the frame after the press.
//
// On this system the plugin's native half is the platform's alert model
// (platform/foundation/AlertCenter.h), which nothing draws: the alert waits
// there until a button is pressed by title.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class AlertButtonHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(AlertButtonHandler, brisol::MulticastDelegate)
};

class UtilixBinding
{
public:
    // A two-button alert; an empty or missing title leaves that button out.
    static void ShowAlertWithButtons(Ref<brisol::String> title, Ref<brisol::String> message,
                                     Ref<brisol::String> cancelButtonTitle, Ref<brisol::String> otherButtonTitle);
    // The rating prompt with the caller's texts; the plugin decides from the
    // launch count and the hours since it last asked whether it shows. Each
    // backslash-n pair in the message is a line break.
    static void AskForReviewLocalized(int32_t launchCount, int32_t hoursBetweenPrompts, Ref<brisol::String> title,
                                      Ref<brisol::String> message, Ref<brisol::String> storeUrl,
                                      Ref<brisol::String> remindMeLaterTitle, Ref<brisol::String> yesRateItTitle,
                                      Ref<brisol::String> dontAskAgainTitle);
};

class UtilixManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UtilixManager, OrvexEngine::MonoBehaviour)

public:
    static void add_AlertButtonClicked(Ref<AlertButtonHandler> handler);
    static void remove_AlertButtonClicked(Ref<AlertButtonHandler> handler);

    // The plugin's message: the title of the alert button pressed.
    void alertViewClickedButton(Ref<brisol::String> title);
};
} // namespace Game
