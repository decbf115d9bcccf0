#pragma once

// OpenUrlPrompt: when its scene starts, asks the player on the system's
// alert whether to leave the game for a web page, and opens the page only on
// the confirming button. The page follows from the name of the object it
// sits on, so one component serves every link object; an object of another
// name asks nothing. Either way it answers one alert only: the first button
// pressed on any alert ends it.

#include "scriptapi/MonoBehaviour.h"

#include <array>
#include <cstddef>

namespace Game
{
using brisol::Ref;

class OpenUrlPrompt : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OpenUrlPrompt, OrvexEngine::MonoBehaviour)

public:
    struct Destination
    {
        const char* objectName;
        // The address is a setting of this key, else the default.
        const char* urlKey;
        const char* defaultUrl;
    };
    static constexpr std::size_t kDestinationCount = 4;
    static constexpr std::array<Destination, kDestinationCount> kDestinations{{
        {"WebsiteLink", "PromptUrlWebsite", "https://bilm.example/"},
        {"SupportLink", "PromptUrlSupport", "https://bilm.example/support"},
        {"PrivacyLink", "PromptUrlPrivacy", "https://bilm.example/privacy"},
        {"CreditsLink", "PromptUrlCredits", "https://bilm.example/credits"},
    }};
    static constexpr const char* kAlertTitle = "Leave Bilm?";
    static constexpr const char* kAlertMessage = "This opens the page in your browser.";
    static constexpr const char* kConfirmTitle = "Open";
    static constexpr const char* kDismissTitle = "Stay";

    void ctor() {}
    void Start();
    void OnAlertButtonClicked(Ref<brisol::String> title);

    Ref<brisol::String> url;
    Ref<brisol::String> confirmTitle;

private:
    void Subscribe(bool subscribe);
};
} // namespace Game
