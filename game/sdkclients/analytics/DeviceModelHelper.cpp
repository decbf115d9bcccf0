#include "game/sdkclients/analytics/DeviceModelHelper.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/StringFunctions.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/Screen.h"

#include <optional>
#include <string>

namespace Game
{
BRISOL_REGISTER(DeviceModelHelper, "Bilm", "Game")
void DeviceModelHelper::Bind(brisol::ClassBuilder<DeviceModelHelper>& c)
{
    c.Method<&DeviceModelHelper::GetHardwareModel>("GetHardwareModel");
    c.Method<&DeviceModelHelper::ModelMinorNumber>("ModelMinorNumber");
    c.Method<&DeviceModelHelper::IsModelVariantA>("IsModelVariantA");
    c.Method<&DeviceModelHelper::IsModelVariantB>("IsModelVariantB");
    c.Method<&DeviceModelHelper::GetScreenDpi>("GetScreenDpi");
}

Ref<brisol::String> DeviceModelHelper::GetHardwareModel()
{
    const std::optional<std::string> machine = publisher::TakeHeapText(GetHardwareMachineCopy());
    return machine ? brisol::NewStringFromUTF8(machine->c_str()) : Ref<brisol::String>();
}

int32_t DeviceModelHelper::ModelMinorNumber(Ref<brisol::String> model)
{
    if (model.IsNull())
        brisol::RaiseNullReference();
    const int32_t comma = brisol::IndexOf(model.Get(), u',');
    const Ref<brisol::String> minor = comma < 0 ? model : brisol::Substring(model.Get(), comma + 1);
    return brisol::ParseInt32(minor.Get());
}

bool DeviceModelHelper::IsModelVariantA()
{
    return IsVariant(kVariantAPrefix, kVariantAAboveMinor);
}

bool DeviceModelHelper::IsModelVariantB()
{
    return IsVariant(kVariantBPrefix, kVariantBAboveMinor);
}

float DeviceModelHelper::GetScreenDpi()
{
    return IsModelVariantA() ? kVariantADpi : OrvexEngine::Screen::get_dpi();
}

bool DeviceModelHelper::IsVariant(const char* prefix, int32_t aboveMinor)
{
    const Ref<brisol::String> model = GetHardwareModel();
    if (model.IsNull())
        brisol::RaiseNullReference();
    return brisol::StartsWith(model.Get(), brisol::NewStringFromUTF8(prefix).Get()) &&
           ModelMinorNumber(model) > aboveMinor;
}
} // namespace Game
