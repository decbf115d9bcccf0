#include "platform/sdk/utility/UtilityReview.h"

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/utility/Utility.h"

#include <algorithm>

namespace utility
{
namespace
{
constexpr const char* kDontAskAgainKey = "RTADontAskAgain";
constexpr const char* kLastReviewedVersionKey = "RTALastReviewedVersion";
constexpr const char* kTimesLaunchedKey = "RTATimesLaunchedSinceAsked";
constexpr const char* kNextTimeToAskKey = "RTANextTimeToAsk";
constexpr int64_t kMostCountedAsks = int64_t{1} << 40;

std::optional<ReviewPrompt>& Shown()
{
    static std::optional<ReviewPrompt> shown;
    return shown;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

std::string OrDefault(const char* text, const char* fallback)
{
    return text != nullptr && *text != '\0' ? text : fallback;
}

std::string BundleVersion()
{
    return foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleVersion", "");
}

foundation::UserDefaults& Defaults()
{
    return foundation::UserDefaults::Standard();
}

// The stored count, kept within a range where counting on cannot overflow:
// the defaults file is the user's to edit.
int64_t StoredInteger(const char* key)
{
    const std::optional<foundation::Value> value = Defaults().ObjectForKey(key);
    const foundation::Number* number = value ? value->As<foundation::Number>() : nullptr;
    if (number == nullptr)
        return 0;
    const double stored = number->AsDouble();
    if (!(stored > 0.0))
        return 0;
    return stored >= static_cast<double>(kMostCountedAsks) ? kMostCountedAsks : static_cast<int64_t>(stored);
}

void StoreNextTime(int hoursBetweenPrompts)
{
    const double next = foundation::GetWallClockTime() + static_cast<double>(hoursBetweenPrompts) * 3600.0;
    Defaults().SetObject(kNextTimeToAskKey, foundation::Date{next});
}

bool Eligible(int launchCount, int hoursBetweenPrompts)
{
    if (StoredInteger(kDontAskAgainKey) != 0)
        return false;
    const std::string version = BundleVersion();
    if (Defaults().GetString(kLastReviewedVersionKey, "") == version &&
        Defaults().ObjectForKey(kLastReviewedVersionKey).has_value())
        return false;
    const int64_t launches = StoredInteger(kTimesLaunchedKey) + 1;
    Defaults().SetObject(kTimesLaunchedKey, foundation::Number::Integer(launches));
    if (launches < launchCount)
        return false;
    const std::optional<foundation::Value> next = Defaults().ObjectForKey(kNextTimeToAskKey);
    const foundation::Date* nextTime = next ? next->As<foundation::Date>() : nullptr;
    if (nextTime == nullptr)
    {
        StoreNextTime(hoursBetweenPrompts);
        return true;
    }
    return foundation::GetWallClockTime() > nextTime->secondsSince1970;
}

void Show(ReviewPrompt prompt)
{
    RegisterControl();
    // One prompt at a time: a second ask while one is up changes nothing.
    if (!Shown())
        Shown() = std::move(prompt);
}
} // namespace

std::optional<ReviewPrompt> GetShownReviewPrompt()
{
    return Shown();
}

bool PressReviewButton(const std::string& title)
{
    if (!Shown())
        return false;
    const std::vector<std::string>& buttons = Shown()->buttons;
    const auto found = std::find(buttons.begin(), buttons.end(), title);
    if (found == buttons.end())
        return false;
    const auto role = found - buttons.begin();
    const ReviewPrompt pressed = std::move(*Shown());
    Shown().reset();
    switch (role)
    {
    case 0:
        StoreNextTime(pressed.hoursBetweenPrompts);
        break;
    case 1:
        Defaults().SetString(kLastReviewedVersionKey, BundleVersion());
        foundation::Application::Shared().OpenURL(pressed.storeUrl);
        break;
    default:
        Defaults().SetObject(kDontAskAgainKey, foundation::Number::Bool(true));
        break;
    }
    Defaults().SetObject(kTimesLaunchedKey, foundation::Number::Integer(0));
    Defaults().Synchronize();
    return true;
}

void ResetReviewPrompt()
{
    Shown().reset();
}
} // namespace utility

extern "C"
{
    void UtilixAskForReview(int32_t launchCount, int32_t hoursBetweenPrompts, const char* title,
                            const char* message, const char* storeUrl, const char* remindMeLater,
                            const char* yesRateIt, const char* dontAskAgain)
    {
        utility::ReviewPrompt prompt{utility::Text(title),
                                     utility::Text(message),
                                     utility::Text(storeUrl),
                                     {utility::OrDefault(remindMeLater, "Remind me later"),
                                      utility::OrDefault(yesRateIt, "Yes, rate it!"),
                                      utility::OrDefault(dontAskAgain, "Don't ask again")},
                                     hoursBetweenPrompts};
        foundation::RequestReview({launchCount, hoursBetweenPrompts, prompt.title, prompt.message,
                                   prompt.storeUrl, prompt.buttons[0], prompt.buttons[1], prompt.buttons[2]});
        const bool eligible = utility::Eligible(launchCount, hoursBetweenPrompts);
        foundation::UserDefaults::Standard().Synchronize();
        if (eligible)
            utility::Show(std::move(prompt));
    }

    void UtilixAskForReviewNow(const char* title, const char* message, const char* storeUrl)
    {
        utility::Show(
            {utility::Text(title), utility::Text(message), utility::Text(storeUrl), {"Cancel", "OK!"}, 0});
    }
}
