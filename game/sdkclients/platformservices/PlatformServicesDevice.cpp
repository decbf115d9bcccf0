// The facade's device answers: system version, device identifier, push
// token, and the share sheet, which needs system 6.

#include "game/pluginbridges/sharing/SharingBinding.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/sdkclients/platformservices/PlatformServicesNames.h"
#include "platform/brisol/Regex.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/NotificationServices.h"
#include "scriptapi/SystemInfo.h"

namespace Game
{
Ref<brisol::Version> PlatformServices::GetSystemVersion()
{
    const Ref<brisol::String> system = OrvexEngine::SystemInfo::get_operatingSystem();
    return ParseSystemVersion(brisol::StringToUTF8(system.Get()));
}

Ref<brisol::Version> PlatformServices::ParseSystemVersion(const std::string& operatingSystem)
{
    // sizeof counts the closing zero, hence the subtraction; this holds only while kSystemPrefix
    // is a character array and not a pointer. With a prefix of ten characters, "iPhone OS 9.3.2"
    // leaves "9.3.2", whose major number is 9.
    const size_t prefix = sizeof(PlatformServicesNames::kSystemPrefix) - 1;
    // substr throws when it starts beyond the end, so shorter texts leave here. A text of exactly
    // the prefix's length passes, and its empty remainder fails to parse.
    if (operatingSystem.size() < prefix)
        return nullptr;
    Ref<brisol::Version> version;
    // The result needs no test: version stays null when the parse fails, and null is the answer
    // for that case.
    brisol::Version::TryParse(brisol::NewStringFromUTF8(operatingSystem.substr(prefix).c_str()), version);
    return version;
}

Ref<brisol::String> PlatformServices::GetOperatingSystemText()
{
    const Ref<brisol::Regex> drop =
        brisol::New<brisol::Regex>(brisol::NewStringFromUTF8(PlatformServicesNames::kOperatingSystemTextDrop));
    return drop->Replace(OrvexEngine::SystemInfo::get_operatingSystem(), brisol::NewStringFromUTF8(""));
}

std::string PlatformServices::GetDeviceId(const Ref<brisol::Version>& systemVersion)
{
    // An unknown version counts as too old, so the bridge is not asked and the engine's identifier
    // is used.
    if (systemVersion && systemVersion->get_Major() >= PlatformServicesNames::kVendorIdentifierMajor)
    {
        if (std::optional<std::string> vendor = publisher::TakeHeapText(::SharingBridgeGetVendorIdentifier()))
            return *vendor;
    }
    return brisol::StringToUTF8(OrvexEngine::SystemInfo::get_deviceUniqueIdentifier().Get());
}

void PlatformServices::ShareItems(const Ref<brisol::String>& item, const Ref<brisol::Version>& systemVersion)
{
    // A null version is refused like an old one, and the caller gets no sign that no sheet was
    // opened.
    if (!systemVersion || systemVersion->get_Major() < PlatformServicesNames::kShareSheetMajor)
        return;
    const Ref<brisol::Array> items = brisol::NewArray(brisol::String::StaticClass(), 1);
    items->SetObject(0, item.Get());
    const auto& excluded = PlatformServicesNames::kExcludedActivityTypes;
    // The length comes from the table, so adding an excluded type there needs no change here.
    const Ref<brisol::Array> exclusions = brisol::NewArray(brisol::String::StaticClass(), excluded.size());
    for (size_t i = 0; i < excluded.size(); ++i)
        exclusions->SetObject(i, brisol::NewStringFromUTF8(excluded[i]).Get());
    SharingBinding::ShareItems(items, exclusions);
}

std::string PlatformServices::GetPushDeviceToken()
{
    const Ref<brisol::Array> token = OrvexEngine::iOS::NotificationServices::get_deviceToken();
    // Only a null token gives the placeholder text; a token of zero length goes on and comes back
    // as an empty string.
    if (!token)
        return PlatformServicesNames::kNoPushTokenText;
    return ToHexString(token);
}

std::string PlatformServices::ToHexString(const Ref<brisol::Array>& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    if (!bytes)
        return text;
    // The data is read as raw bytes while GetLength counts elements, so the array must hold
    // one-byte elements.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->GetData());
    text.reserve(bytes->GetLength() * 2);
    for (size_t i = 0; i < bytes->GetLength(); ++i)
    {
        // High half first, and two digits for every byte: 0x3F gives "3F" and 0x05 gives "05", so
        // leading zeros are kept.
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0F];
    }
    return text;
}
} // namespace Game
