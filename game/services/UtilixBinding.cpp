/*
 * Passes alert and review requests to the foundation layer and brings the pressed button back to
 * script code. A press does not call the handlers directly: the callback queues a native message,
 * which reaches alertViewClickedButton by name, and that method raises one static event shared by
 * all subscribers. Handlers therefore have to be subscribed before the message is delivered, not
 * before the alert is shown.
 */
#include "game/services/UtilixBinding.h"

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Event.h"
#include "platform/foundation/AlertCenter.h"

#include <memory>
#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<brisol::StaticEvent<AlertButtonHandler>>> s_AlertButtonClicked(+[]() {
    return std::make_shared<brisol::StaticEvent<AlertButtonHandler>>();
});

// Hands over the raw pointer without dereferencing it here, so a null reference goes to
// StringToUTF8 as it is.
std::string Text(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// The message's two-character "\n" sequences as line breaks.
std::string WithLineBreaks(std::string message)
{
    // The search resumes one past the match because two characters shrink to one: in a\nb the pair
    // at index 1 becomes a break and the search goes on at index 2, the b.
    for (size_t at = message.find("\\n"); at != std::string::npos; at = message.find("\\n", at + 1))
        message.replace(at, 2, "\n");
    return message;
}
} // namespace

BRISOL_REGISTER(AlertButtonHandler, "Bilm", "Game")
void AlertButtonHandler::Bind(brisol::ClassBuilder<AlertButtonHandler>&) {}

BRISOL_REGISTER(UtilixManager, "Bilm", "Game")
void UtilixManager::Bind(brisol::ClassBuilder<UtilixManager>& c)
{
    c.Method<&UtilixManager::add_AlertButtonClicked>("add_AlertButtonClicked");
    c.Method<&UtilixManager::remove_AlertButtonClicked>("remove_AlertButtonClicked");
    // ShowAlertWithButtons queues its message under this same string, so the two have to change
    // together.
    c.Method<&UtilixManager::alertViewClickedButton>("alertViewClickedButton");
}

void UtilixBinding::ShowAlertWithButtons(Ref<brisol::String> title, Ref<brisol::String> message,
                                         Ref<brisol::String> cancelButtonTitle, Ref<brisol::String> otherButtonTitle)
{
    foundation::AlertView alert{Text(title), Text(message), {}};
    // Cancel comes first, so it precedes the other button in the list. Two empty titles leave an
    // alert with no buttons.
    for (const Ref<brisol::String>* button : {&cancelButtonTitle, &otherButtonTitle})
        if (!Text(*button).empty())
            alert.buttons.push_back(Text(*button));
    // The answer travels as the plugin's answers do: a native message, handed
    // to the scripts by the next frame's drain.
    foundation::ShowAlert(std::move(alert),
                          [](const std::string& pressed)
                          { QueueNativeSendMessage("UtilixManager", "alertViewClickedButton", pressed.c_str()); });
}

void UtilixBinding::AskForReviewLocalized(int32_t launchCount, int32_t hoursBetweenPrompts, Ref<brisol::String> title,
                                          Ref<brisol::String> message, Ref<brisol::String> storeUrl,
                                          Ref<brisol::String> remindMeLaterTitle, Ref<brisol::String> yesRateItTitle,
                                          Ref<brisol::String> dontAskAgainTitle)
{
    // The values are matched by position, so their order must follow the request's fields. Line
    // breaks are converted in the message alone; the titles keep a backslash-n pair as typed.
    foundation::RequestReview({launchCount, hoursBetweenPrompts, Text(title), WithLineBreaks(Text(message)),
                               Text(storeUrl), Text(remindMeLaterTitle), Text(yesRateItTitle),
                               Text(dontAskAgainTitle)});
}

void UtilixManager::add_AlertButtonClicked(Ref<AlertButtonHandler> handler)
{
    (*s_AlertButtonClicked)->Add(handler);
}

void UtilixManager::remove_AlertButtonClicked(Ref<AlertButtonHandler> handler)
{
    (*s_AlertButtonClicked)->Remove(handler);
}

// Subscribers get just the title, so two alerts that share a button title can't be told apart
// here.
void UtilixManager::alertViewClickedButton(Ref<brisol::String> title)
{
    (*s_AlertButtonClicked)->Invoke(title);
}
} // namespace Game
