// Alerts and text prompts over the platform's alert model, each pausing the
// player from the moment it is queued until it is answered or taken away.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilityPrompts.h"

#include <memory>
#include <string>
#include <vector>

namespace utility
{
namespace
{
PromptColours& Colours()
{
    static PromptColours colours;
    return colours;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// Held by the alert's answer: the pause ends when the answer goes, whether it
// ran or the alert was taken off unanswered.
struct ModalPause
{
    ModalPause() { foundation::BeginModalPause(); }
    ~ModalPause() { foundation::EndModalPause(); }
    ModalPause(const ModalPause&) = delete;
    ModalPause& operator=(const ModalPause&) = delete;
};

void ShowPausingAlert(foundation::AlertView view)
{
    RegisterControl();
    auto pause = std::make_shared<ModalPause>();
    foundation::ShowAlert(std::move(view), [pause](const std::string& pressed)
                          { foundation::SendEngineMessage(kReceiver, "alertViewClickedButton", pressed); });
}

void ShowPausingPrompt(foundation::AlertView view)
{
    RegisterControl();
    auto pause = std::make_shared<ModalPause>();
    foundation::ShowPrompt(std::move(view),
                           [pause](const std::string& pressed, const std::vector<std::string>& texts)
                           {
                               if (pressed == kPromptCancelTitle)
                               {
                                   foundation::SendEngineMessage(kReceiver, "alertPromptCancelled", "");
                                   return;
                               }
                               std::string entered = texts.empty() ? "" : texts[0];
                               for (size_t field = 1; field < texts.size(); ++field)
                                   entered += "|||" + texts[field];
                               foundation::SendEngineMessage(kReceiver, "alertPromptEnteredText", entered);
                           });
}

foundation::AlertView PromptView(const char* title, const char* message)
{
    return {Text(title), Text(message), {kPromptCancelTitle, kPromptOkTitle}, {}};
}
} // namespace

bool HidesTypedText(const std::string& placeholder)
{
    return placeholder.starts_with("password");
}

PromptColours GetPromptColours()
{
    return Colours();
}

void ResetPromptColours()
{
    Colours() = PromptColours{};
}
} // namespace utility

extern "C"
{
    void UtilixShowAlertWithOneButton(const char* title, const char* message, const char* buttonTitle)
    {
        utility::ShowPausingAlert(
            {utility::Text(title), utility::Text(message), {utility::Text(buttonTitle)}, {}});
    }

    void UtilixShowAlertWithButtons(const char* title, const char* message, const char* cancelButtonTitle,
                                    const char* otherButtonTitle)
    {
        foundation::AlertView view{utility::Text(title), utility::Text(message), {}, {}};
        // A missing title leaves that button out, as the system does.
        for (const char* button : {cancelButtonTitle, otherButtonTitle})
            if (button != nullptr && *button != '\0')
                view.buttons.push_back(button);
        utility::ShowPausingAlert(std::move(view));
    }

    void UtilixSetBorderColor(uint32_t borderColor, uint32_t gradientStopOne, uint32_t gradientStopTwo)
    {
        utility::Colours() = {borderColor, gradientStopOne, gradientStopTwo};
    }

    void UtilixShowPromptWithOneField(const char* title, const char* message, const char* placeHolder,
                                      bool autocorrect)
    {
        foundation::AlertView view = utility::PromptView(title, message);
        view.fields.push_back({utility::Text(placeHolder), "", false, autocorrect});
        utility::ShowPausingPrompt(std::move(view));
    }

    void UtilixShowPromptWithTwoFields(const char* title, const char* message, const char* placeHolder1,
                                       const char* placeHolder2, bool autocorrect)
    {
        foundation::AlertView view = utility::PromptView(title, message);
        view.fields.push_back({utility::Text(placeHolder1), "", false, autocorrect});
        view.fields.push_back({utility::Text(placeHolder2), "",
                               utility::HidesTypedText(utility::Text(placeHolder2)), autocorrect});
        utility::ShowPausingPrompt(std::move(view));
    }
}
