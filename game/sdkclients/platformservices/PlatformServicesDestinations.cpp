// The facade's routes in from outside (external destination names to the
// hub's destinations), its placement checks and its memory release.

#include "game/common/ScreenNames.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/screens/HubScreen.h"
#include "game/screens/UIManager.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/sdkclients/platformservices/PlatformServicesNames.h"
#include "game/track/RunQueries.h"
#include "platform/brisol/GC.h"
#include "scriptapi/Resources.h"

namespace Game
{
namespace
{
using DestinationTable = brisol::Dictionary<Ref<brisol::String>, int32_t>;

Ref<DestinationTable> Destinations()
{
    if (!*PlatformServices::DestinationMap)
    {
        const Ref<DestinationTable> table = brisol::New<DestinationTable>();
        for (size_t i = 0; i < PlatformServicesNames::kExternalDestinations.size(); ++i)
            table->set_Item(brisol::NewStringFromUTF8(PlatformServicesNames::kExternalDestinations[i]),
                            static_cast<int32_t>(i));
        PlatformServices::DestinationMap = table;
    }
    return *PlatformServices::DestinationMap;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool CanShow(const Ref<brisol::String>& name, const char* prefixKey)
{
    if (!name)
        return false;
    // An empty prefix would let every name through: none is configured.
    const std::string prefix = GameConfig::GetString(prefixKey, std::string());
    if (!prefix.empty() && BeginsWith(name->ToUTF8(), prefix))
        return true;
    return PlatformServices::IsFeatureSwitchOn();
}
} // namespace

bool PlatformServices::IsFeatureSwitchOn()
{
    return GameConfig::GetBool(PlatformServicesNames::kFeatureSwitchKey, true);
}

// This game has no effects screen, so the part of the check that asks for
// one never holds and the feature switch decides.
bool PlatformServices::CanShowPlacement(const Ref<brisol::String>& name)
{
    return CanShow(name, PlatformServicesNames::kPlacementPrefixKey);
}

bool PlatformServices::CanShowSecondaryPlacement(const Ref<brisol::String>& name)
{
    return CanShow(name, PlatformServicesNames::kSecondaryPlacementPrefixKey);
}

Ref<brisol::String> PlatformServices::GetLaunchDestination()
{
    // Nothing launches the game towards a destination on this system.
    return MapExternalDestination(nullptr);
}

Ref<brisol::String> PlatformServices::MapExternalDestination(const Ref<brisol::String>& name)
{
    if (!name)
        return nullptr;
    int32_t position = -1;
    if (!Destinations()->TryGetValue(name, position))
        return nullptr;
    return brisol::NewStringFromUTF8(PlatformServicesNames::kInternalDestinations[static_cast<size_t>(position)]);
}

// The hub is the game's screen navigator: a destination opens from it while
// it is the screen shown. No other screen takes one.
void PlatformServices::OpenExternalDestination(const Ref<brisol::String>& name)
{
    const Ref<brisol::String> destination = MapExternalDestination(name);
    if (!destination)
        return;
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !controller->CanPause() || !CurrentScreenName->has_value())
        return;
    if (!BeginsWith(**CurrentScreenName, ScreenNames::kHubScreenName))
        return;
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->hubScreen)
        manager->hubScreen->OpenDestination(destination);
}

Ref<brisol::String> PlatformServices::GetLocalizedPlatformText()
{
    return LocalizationService::GetOrCreate()->Get(
        brisol::NewStringFromUTF8(PlatformServicesNames::kLocalizedPlatformTextKey));
}

void PlatformServices::ReleaseUnusedMemory()
{
    if (!GameController::get_Instance() || !RunQueries::IsLowTierDevice())
        return;
    OrvexEngine::Resources::UnloadUnusedAssets();
    brisol::GC::Collect();
}
} // namespace Game
