#pragma once
// Stands in for the system's alert views and its store-review prompt.
//
// An alert stays on screen until one of its buttons is pressed; an alert shown
// while another is up waits behind it and comes up when that one goes, as the
// platform queues them. Nothing draws them here: a caller (a test, a replay)
// reads the alert on screen and presses one of its buttons by title, and the
// answer its owner gave runs with that title, after the alert has gone, so an
// answer may show the next alert.
//
// A prompt is an alert with text fields: a caller fills them by index before
// it presses a button, and the prompt's answer gets their texts as well.
//
// An action sheet is the same model in the sheet style: a list of buttons
// rising from the bottom of the screen, queued and pressed like an alert.
// Its owner may take an alert or a sheet away unanswered.
//
// The review prompt is only recorded: whether to show it is the asking
// plugin's decision, and none is drawn here.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace foundation
{
// The platform's keyboard types a field can ask for.
inline constexpr int kKeyboardTypeDefault = 0;
inline constexpr int kKeyboardTypeNumbersAndPunctuation = 2;
inline constexpr int kKeyboardTypeNumberPad = 4;

struct AlertTextField
{
    std::string placeholder;
    std::string text = {};
    // Shows dots for what is typed.
    bool secure = false;
    bool autocorrect = false;
    int keyboardType = kKeyboardTypeDefault;
};

enum class AlertStyle
{
    kAlert,
    kActionSheet,
};

struct AlertView
{
    std::string title;
    std::string message;
    // In the order they are laid out: for an alert the cancel button first;
    // for an action sheet the caller's order, the cancel button last.
    std::vector<std::string> buttons;
    // Top to bottom; none for a plain alert (an action sheet has none).
    std::vector<AlertTextField> fields = {};
    AlertStyle style = AlertStyle::kAlert;
};

// Names a shown alert for DismissAlert; never 0.
using AlertId = uint64_t;

using AlertAnswer = std::function<void(const std::string& pressedTitle)>;
// The fields' texts in field order.
using PromptAnswer =
    std::function<void(const std::string& pressedTitle, const std::vector<std::string>& texts)>;

AlertId ShowAlert(AlertView alert, AlertAnswer answer);
AlertId ShowPrompt(AlertView prompt, PromptAnswer answer);
// Takes the alert away, on screen or waiting, without its answer; the next
// one comes up. False when it is not there (answered or dismissed already).
bool DismissAlert(AlertId alert);
// The alert on screen, or null when there is none. Valid until the next call
// that shows, presses or resets.
const AlertView* GetShownAlert();
// Presses the button of that title on the alert on screen: the alert goes and
// its answer runs. False, and nothing changes, when no alert is up or it has
// no such button.
bool PressAlertButton(const std::string& title);
// Types `text` into the field at `index` of the alert on screen, replacing
// what it held. False when no alert is up or it has no such field.
bool FillAlertField(size_t index, const std::string& text);

struct ReviewRequest
{
    int32_t launchCount = 0;
    int32_t hoursBetweenPrompts = 0;
    std::string title;
    std::string message;
    std::string storeUrl;
    std::string remindMeLater;
    std::string yesRateIt;
    std::string dontAskAgain;
};

void RequestReview(ReviewRequest request);
// Every request, oldest first.
const std::vector<ReviewRequest>& GetReviewRequests();

// Takes every alert off the screen unanswered and forgets the review requests.
void ResetAlerts();
} // namespace foundation
