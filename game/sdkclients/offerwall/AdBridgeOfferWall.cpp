// The ad bridge's two offer-wall operations: they make the offer-wall plugin
// component and open its wall.

#include "game/common/EnginePresence.h"
#include "game/sdkclients/ads/AdBridge.h"
#include "game/sdkclients/ads/AdBridgeLog.h"
#include "game/sdkclients/offerwall/OfferjetPlugin.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"

namespace Game
{
namespace
{
// The one plugin component, kept for the process once made or found.
brisol::ClassStatic<Ref<OfferjetPlugin>> s_OfferWallPlugin;

// The SDK's connect option the game sets: its value 2.
constexpr const char* kConnectFlagKey = "connectMode";
constexpr int32_t kConnectFlagValue = 2;

bool IsEmpty(const AdBridge::Text& text)
{
    return text.IsNull() || text->ToUTF8().empty();
}

std::string TextOf(const AdBridge::Text& text)
{
    return brisol::StringToUTF8(text.Get());
}
} // namespace

void AdBridge::ConnectOfferWall(Text appId, Text secretKey)
{
    if (!IsPresent(*s_OfferWallPlugin))
        s_OfferWallPlugin = OrvexEngine::Object::FindObjectOfType<OfferjetPlugin>();
    if (!IsPresent(*s_OfferWallPlugin))
        s_OfferWallPlugin = brisol::New<OrvexEngine::GameObject>()->AddComponent<OfferjetPlugin>();
    if (IsEmpty(appId))
        AdBridgeLog::Log("ConnectOfferWall: the offer wall has no app id", AdBridgeLogLevel::Error);
    if (IsEmpty(secretKey))
        AdBridgeLog::Log("ConnectOfferWall: the offer wall has no secret key", AdBridgeLogLevel::Error);
    AdBridgeLog::Log("ConnectOfferWall: connecting the offer wall of app " + TextOf(appId), AdBridgeLogLevel::Info);
    const Ref<OfferjetValueMap> flags = brisol::New<OfferjetValueMap>();
    flags->set_Item(brisol::NewStringFromUTF8(kConnectFlagKey), brisol::Box<int32_t>(kConnectFlagValue));
    OfferjetPlugin::RequestOfferjetConnect(appId, secretKey, flags);
}

void AdBridge::ShowOfferWall(Text currencyId)
{
    if (!currencyId.IsNull())
    {
        OfferjetPlugin::ShowOffersWithCurrencyID(currencyId, false);
        AdBridgeLog::Log("ShowOfferWall: showing the offer wall of currency " + TextOf(currencyId),
                         AdBridgeLogLevel::Info);
        return;
    }
    OfferjetPlugin::ShowOffers();
    AdBridgeLog::Log("ShowOfferWall: showing the default offer wall", AdBridgeLogLevel::Info);
}
} // namespace Game
