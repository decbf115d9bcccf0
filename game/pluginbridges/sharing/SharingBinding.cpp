/*
 * Turns arrays of strings into JSON and then into UTF-8 for the native share call, which the two
 * ShareItems methods make on the phone player alone. They differ in the exclusions: one demands an
 * array, the other hands on null.
 */
#include "game/pluginbridges/sharing/SharingBinding.h"

#include "platform/brisol/Exception.h"
#include "platform/sdk/sharing/Sharing.h"
#include "scriptapi/Application.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"

#include <string>

namespace Game
{
namespace
{
constexpr int32_t kPhonePlayer = 8;

bool OnPhonePlayer()
{
    return OrvexEngine::Application::get_platform() == kPhonePlayer;
}

Ref<brisol::String> Json(const Ref<brisol::Array>& strings)
{
    return ScriptLibs::PKRestKit::ToJson(Ref<brisol::Object>(strings.Get()));
}
} // namespace

void SharingBinding::ShareItems(Ref<brisol::Array> items, Ref<brisol::Array> excludedActivityTypes)
{
    if (!OnPhonePlayer())
        return;
    // Tested after the platform, so null exclusions raise on the phone player and pass unnoticed
    // elsewhere.
    if (excludedActivityTypes.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("excludedActivityTypes");
    NativeShareItems(Json(items), Json(excludedActivityTypes));
}

void SharingBinding::ShareItemsNoExclusions(Ref<brisol::Array> items)
{
    if (OnPhonePlayer())
        NativeShareItems(Json(items), nullptr);
}

void SharingBinding::NativeShareItems(Ref<brisol::String> itemsJson, Ref<brisol::String> excludedActivityTypesJson)
{
    // These locals own the bytes the native call reads, so they must outlive it. A std::string
    // cannot hold null, hence the separate null tests below.
    const std::string items = brisol::StringToUTF8(itemsJson.Get());
    const std::string excluded = brisol::StringToUTF8(excludedActivityTypesJson.Get());
    SharingShareItems(itemsJson.IsNull() ? nullptr : items.c_str(),
                      excludedActivityTypesJson.IsNull() ? nullptr : excluded.c_str());
}
} // namespace Game
