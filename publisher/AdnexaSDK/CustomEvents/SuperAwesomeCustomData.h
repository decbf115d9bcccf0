#pragma once
// What the ad server passes the kid-safe network's custom events (the
// network's settings, as the custom-event info dictionary) and the errors
// they report. Booleans and integers are read from numbers or from text.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <optional>
#include <string>

namespace adnexa
{
struct SuperAwesomeCustomData
{
    int placementId = 0;
    bool isTestEnabled = false;
    bool isParentalGateEnabled = true;
    bool shouldLockOrientation = false;
    // "LANDSCAPE" or "PORTRAIT" as the server wrote it; none when absent.
    std::optional<std::string> lockOrientation;
    bool shouldShowCloseButton = false;
    bool shouldAutomaticallyCloseAtEnd = true;
    bool shouldShowSmallClickButton = false;
};

// None when "placementId" or "isTestEnabled" is missing.
std::optional<SuperAwesomeCustomData> SuperAwesomeReadCustomData(const foundation::Dictionary& info);

// The interface-orientation mask of "LANDSCAPE" (24) or "PORTRAIT" (2); none
// for any other text.
std::optional<unsigned> SuperAwesomeOrientationMask(const std::string& lockOrientation);

// Domain "SuperAwesomeErrorDomain", code 0, with the three texts.
ErrorValue createErrorWith(const std::string& description, const std::string& reason,
                           const std::string& suggestion);
// The custom data lacks the placement or the test flag.
ErrorValue SuperAwesomeCustomDataError();
// `adKind` is "Banner Ad", "Interstitial Ad" or "Video Ad".
ErrorValue SuperAwesomeNoAdError(const std::string& adKind, long placementId);
ErrorValue SuperAwesomeDisplayError(const std::string& adKind, long placementId);
} // namespace adnexa
