// The facade's offer wall: one wall at a time, the game's sound off while it
// is up, earned points credited as gems.

#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/sdkclients/platformservices/PlatformServicesNames.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"

#include <limits>

namespace Game
{
void PlatformServices::ShowOfferWall()
{
    if (*OfferWallOpen)
        return;
    // Set first: the plugin does nothing in the editor, and the flag holds all the same.
    OfferWallOpen = true;
    OfferjetPlugin::ShowOffers();
}

void PlatformServices::RefreshOfferWallPoints()
{
    OfferjetPlugin::GetTapPoints();
}

void PlatformServices::CreditGems(int32_t amount)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    const Ref<StateRecord> record = registry ? registry->GetPlayerRecord() : nullptr;
    if (!record)
        return;
    // A balance never wraps: what would pass the limit stops at it.
    const int64_t gems = int64_t{record->Gems} + amount;
    record->Gems = static_cast<int32_t>(
        std::clamp<int64_t>(gems, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    registry->Save();
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->RefreshCounters();
}

void PlatformServices::OnOfferWallViewOpened(OfferjetViewType)
{
    OfferWallOpen = true;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->MuteMusic();
    }
}

void PlatformServices::OnOfferWallViewClosed(OfferjetViewType)
{
    OfferWallOpen = false;
    RefreshOfferWallPoints();
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->UnmuteMusic();
}

// Only what was earned counts: an answer of no or fewer points would take
// gems the player holds.
void PlatformServices::OnOfferWallCurrencyEarned(int32_t amount)
{
    if (amount <= 0)
        return;
    OfferjetPlugin::ShowDefaultEarnedCurrencyAlert();
    CreditGems(amount);
}

void PlatformServices::OnOfferWallFailed()
{
    OfferWallOpen = false;
}

void PlatformServices::OnSharingFinished(Ref<brisol::String> activityType)
{
    if (!activityType)
        return;
    const std::string type = activityType->ToUTF8();
    const bool byMail = type.find(PlatformServicesNames::kSharingMailSubstring) != std::string::npos;
    AnalyticsFacade::LogEventWithPlayer(PlatformServicesNames::kSharingEvent, PlatformServicesNames::kSharingKey,
                                        byMail ? PlatformServicesNames::kSharingByMail
                                               : PlatformServicesNames::kSharingElsewhere,
                                        StateRegistry::GetEnvironmentCharacterKey(), 0);
}
} // namespace Game
