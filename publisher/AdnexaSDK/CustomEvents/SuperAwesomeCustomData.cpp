/*
 * The loosely typed custom data becomes a SuperAwesomeCustomData record here, and the error values
 * of the network's custom events are built here. Values may come as numbers or as text, and the
 * two helpers accept both. The placement and the test mode are required, while the other settings
 * fall back to defaults.
 */
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeCustomData.h"

#include "publisher/AdnexaSDK/Internal/MPTextNumbers.h"

namespace adnexa
{
namespace
{
const char* const kSupportText = "Contact SuperAwesome support: <adsupport@kidsafe-ads.net>";

// Returns no value both for a missing key and for an entry that is neither number nor text, so the
// caller's default covers the two alike. For numbers, 0 is false and anything else is true, such
// as 2 or -1.
std::optional<bool> BoolValue(const foundation::Dictionary& info, const std::string& key)
{
    const auto entry = info.find(key);
    if (entry == info.end())
        return std::nullopt;
    if (const foundation::Number* number = entry->second.As<foundation::Number>())
        return number->AsDouble() != 0;
    if (const std::string* text = entry->second.As<std::string>())
        return MPBoolValue(*text);
    return std::nullopt;
}

std::optional<long long> IntegerValue(const foundation::Dictionary& info, const std::string& key)
{
    const auto entry = info.find(key);
    if (entry == info.end())
        return std::nullopt;
    if (const foundation::Number* number = entry->second.As<foundation::Number>())
        return number->AsInteger();
    // Text without a leading integer counts as 0, not as missing: "abc" yields 0, and a
    // placementId written that way still passes the check for required values.
    if (const std::string* text = entry->second.As<std::string>())
        return MPLeadingInteger(*text).value_or(0);
    return std::nullopt;
}
} // namespace

std::optional<SuperAwesomeCustomData> SuperAwesomeReadCustomData(const foundation::Dictionary& info)
{
    const std::optional<long long> placementId = IntegerValue(info, "placementId");
    const std::optional<bool> isTestEnabled = BoolValue(info, "isTestEnabled");
    // Tested for presence, not for truth: an isTestEnabled of false is a valid setting, and just
    // its absence or an unusable type rejects the whole record.
    if (!placementId || !isTestEnabled)
        return std::nullopt;
    SuperAwesomeCustomData data;
    data.placementId = static_cast<int>(*placementId);
    data.isTestEnabled = *isTestEnabled;
    // Here and below, the defaults differ by setting: the parental gate and closing at the end are
    // on unless turned off, the others are off unless turned on.
    data.isParentalGateEnabled = BoolValue(info, "isParentalGateEnabled").value_or(true);
    data.shouldLockOrientation = BoolValue(info, "shouldLockOrientation").value_or(false);
    const auto orientation = info.find("lockOrientation");
    if (orientation != info.end())
    {
        // An entry that is not text is replaced, not refused. Without an entry the field keeps the
        // record's own default.
        const std::string* text = orientation->second.As<std::string>();
        data.lockOrientation = text != nullptr ? *text : "";
    }
    data.shouldShowCloseButton = BoolValue(info, "shouldShowCloseButton").value_or(false);
    data.shouldAutomaticallyCloseAtEnd = BoolValue(info, "shouldAutomaticallyCloseAtEnd").value_or(true);
    data.shouldShowSmallClickButton = BoolValue(info, "shouldShowSmallClickButton").value_or(false);
    return data;
}

// The match is exact and case-sensitive: "LANDSCAPE" gives 24, but "landscape" gives no value.
// Callers must therefore handle an orientation without a mask.
std::optional<unsigned> SuperAwesomeOrientationMask(const std::string& lockOrientation)
{
    if (lockOrientation == "LANDSCAPE")
        return 24u;
    if (lockOrientation == "PORTRAIT")
        return 2u;
    return std::nullopt;
}

// Every error built here has the same domain and code 0, so callers can tell them apart by their
// texts alone.
ErrorValue createErrorWith(const std::string& description, const std::string& reason,
                           const std::string& suggestion)
{
    // No translation table ships with the library: each key is its own text.
    return ErrorValue{"SuperAwesomeErrorDomain", 0, description, nullptr, reason, suggestion};
}

ErrorValue SuperAwesomeCustomDataError()
{
    return createErrorWith("Failed to get correct custom data from Adnexa server.",
                           "Either \"testMode\" or \"placementId\" parameters are wrong.",
                           "Make sure your custom data JSON has at least: { \"placementId\":XXX, "
                           "\"isTestEnabled\":true/false }");
}

// The kind is set into the middle of the sentence, so it is written as a noun: "Banner Ad" and 42
// end the description with "Banner Ad for PlacementId: 42".
ErrorValue SuperAwesomeNoAdError(const std::string& adKind, long placementId)
{
    return createErrorWith("Failed to load SuperAwesome " + adKind +
                               " for PlacementId: " + std::to_string(placementId),
                           "There is no Ad data for this placement", kSupportText);
}

// Differs from the error above in that an ad had been loaded and then could not be shown.
ErrorValue SuperAwesomeDisplayError(const std::string& adKind, long placementId)
{
    return createErrorWith("Failed to display SuperAwesome " + adKind +
                               " for PlacementId: " + std::to_string(placementId),
                           "Ad failed to display for some reason", kSupportText);
}
} // namespace adnexa
