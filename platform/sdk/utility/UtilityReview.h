#pragma once
// The utility stand-in's store-review prompt and the bookkeeping that decides
// whether it shows, kept in the standard defaults under the "RTA..." keys:
// "RTADontAskAgain" (flag), "RTALastReviewedVersion" (the bundle version last
// rated), "RTATimesLaunchedSinceAsked" (asks since a button was pressed) and
// "RTANextTimeToAsk" (date). The prompt does not pause the player and sends
// no message: its buttons only update those keys, and rating opens the store
// address.

#include <optional>
#include <string>
#include <vector>

namespace utility
{
struct ReviewPrompt
{
    std::string title;
    std::string message;
    std::string storeUrl;
    // Remind me later, rate, and (not for the prompt asked for at once)
    // don't ask again.
    std::vector<std::string> buttons;
    int hoursBetweenPrompts = 0;
};

std::optional<ReviewPrompt> GetShownReviewPrompt();
// False when no review prompt is up or it has no such button.
bool PressReviewButton(const std::string& title);
void ResetReviewPrompt();
} // namespace utility
