// A return from the background: the rating prompt and another pass of the
// prompt sequence, unless the game only came back from a view it opened.

#include "game/common/PromptNames.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/screens/UIManager.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

Ref<brisol::String> Localized(const char* key)
{
    return LocalizationService::GetOrCreate()->Get(Text(key));
}

std::string StoreAddress()
{
    std::string address = PromptNames::kStoreAddressFormat;
    // The first "{0}" is replaced, 3 being its length; a format without it is returned unchanged.
    if (const size_t at = address.find("{0}"); at != std::string::npos)
        address.replace(at, 3, PromptNames::kStoreIdentifier);
    return address;
}
} // namespace

void UIManager::OnApplicationPause(bool paused)
{
    // The order matters: on the way into the background the test stops at paused, so
    // TakeReturnFlag is called only on a return, and there even while the first sequence is
    // pending.
    if (paused || PlatformServices::TakeReturnFlag() || firstSequencePending)
        return;
    // Comes before the sequence, since a prompt opened there may join the blocker list, and
    // PromptForReview gives up when that list is not empty.
    PromptForReview();
    if (const Ref<GameController> controller = GameController::get_Instance(); controller && controller->CanPause())
        StartPromptSequence(false, false, false, nullptr);
}

void UIManager::PromptForReview()
{
    OrvexEngine::Debug::LogWarning(Text("The rating prompt is considered"));
    if (OrvexEngine::Application::get_internetReachability() == 0 || !IsBlockerListEmpty())
        return;
    OrvexEngine::Debug::LogWarning(Text("The rating prompt is asked for"));
    // The title, message, address and the three answers (later, rate, never) share one type, so a
    // swapped pair would still compile.
    UtilixBinding::AskForReviewLocalized(
        GameConfig::GetInt(PromptNames::kReviewLaunchCountKey, PromptNames::kDefaultReviewLaunchCount),
        GameConfig::GetInt(PromptNames::kReviewHoursKey, PromptNames::kDefaultReviewHours),
        Localized(PromptNames::kReviewTitleKey), Localized(PromptNames::kReviewMessageKey), Text(StoreAddress()),
        Localized(PromptNames::kReviewLaterKey), Localized(PromptNames::kReviewRateKey),
        Localized(PromptNames::kReviewNeverKey));
}
} // namespace Game
