/*
 * Turns each creative command into one call on its delegate: the query's parameters are read,
 * converted where needed and passed on through Tell. The commands keep no state besides the weak
 * delegate, which must be set before executeWithParams or the call reaches nobody. The
 * custom-close and orientation commands need no user interaction, video needs it by placement, and
 * the rest inherit the demand for it. MRRegisterNativeCommands has to run before these names can
 * be looked up.
 */
#include "publisher/AdnexaSDK/Internal/MRCommands.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MRConstants.h"

namespace adnexa
{
namespace
{
// The interface-orientation masks: portrait 2, upside down 4, either
// landscape 24, all 30.
constexpr unsigned kPortraitMask = 2;
constexpr unsigned kPortraitUpsideDownMask = 4;
constexpr unsigned kLandscapeMask = 24;
constexpr unsigned kAllOrientationsMask = 30;

// Pins the ad to the way the screen is turned now. Orientation n stands for bit 1 << n, so 1 gives
// 2 and 2 gives 4; 3 and 4 share 8 + 16 = 24, which leaves both landscape sides open. Other
// numbers allow all orientations.
unsigned StatusBarOrientationMask()
{
    switch (MPStatusBarOrientation())
    {
    case 1:
        return kPortraitMask;
    case 2:
        return kPortraitUpsideDownMask;
    case 3:
    case 4:
        return kLandscapeMask;
    default:
        return kAllOrientationsMask;
    }
}

// Runs `call` on the command's delegate, when it still has one.
template <typename Call>
bool Tell(MRCommand& command, Call call)
{
    if (std::shared_ptr<MRCommandDelegate> delegate = command.delegate.lock())
        call(*delegate);
    // True even when the delegate is gone, so the answer doesn't prove that anyone heard the
    // command.
    return true;
}
} // namespace

void MRRegisterNativeCommands()
{
    // A second call just replaces each factory with an equal one.
    MRCommand::registerCommand<MRCloseCommand>();
    MRCommand::registerCommand<MRExpandCommand>();
    MRCommand::registerCommand<MRResizeCommand>();
    MRCommand::registerCommand<MRUseCustomCloseCommand>();
    MRCommand::registerCommand<MRSetOrientationPropertiesCommand>();
    MRCommand::registerCommand<MROpenCommand>();
    MRCommand::registerCommand<MRCreateCalendarEventCommand>();
    MRCommand::registerCommand<MRPlayVideoCommand>();
    MRCommand::registerCommand<MRStorePictureCommand>();
}

bool MRCloseCommand::executeWithParams(const MRCommandParameters&)
{
    return Tell(*this, [this](MRCommandDelegate& delegate) { delegate.mrCommandClose(*this); });
}

bool MRExpandCommand::executeWithParams(const MRCommandParameters& params)
{
    const std::optional<std::string> url = urlFromParametersForKey(params, "url");
    // Both keys are present in every case: without a valid URL "url" holds a null value, and a
    // missing close parameter reads as false. The query's "shouldUseCustomClose" is handed on as
    // "useCustomClose".
    const foundation::Dictionary expand{
        {"url", url ? foundation::Value(*url) : foundation::Value()},
        {"useCustomClose", foundation::Number::Bool(boolFromParametersForKey(params, "shouldUseCustomClose"))}};
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandExpandWithParams(*this, expand); });
}

bool MRResizeCommand::executeWithParams(const MRCommandParameters& params)
{
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandResizeWithParams(*this, params); });
}

bool MRUseCustomCloseCommand::requiresUserInteractionForPlacementType(unsigned) const
{
    return false;
}

bool MRUseCustomCloseCommand::executeWithParams(const MRCommandParameters& params)
{
    const bool useCustomClose = boolFromParametersForKey(params, "shouldUseCustomClose");
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandShouldUseCustomClose(*this, useCustomClose); });
}

bool MRSetOrientationPropertiesCommand::requiresUserInteractionForPlacementType(unsigned) const
{
    return false;
}

bool MRSetOrientationPropertiesCommand::executeWithParams(const MRCommandParameters& params)
{
    const auto force = params.find("forceOrientation");
    const std::string forceOrientation = force == params.end() ? "none" : force->second;
    // A forced orientation wins over allowOrientationChange. With no forceOrientation,
    // allowOrientationChange=false and a status bar orientation of 3, the mask becomes 24; with
    // neither parameter it stays 30.
    unsigned mask = kAllOrientationsMask;
    if (forceOrientation == "portrait")
        mask = kPortraitMask;
    else if (forceOrientation == "landscape")
        mask = kLandscapeMask;
    else if (params.count("allowOrientationChange") != 0 && !boolFromParametersForKey(params, "allowOrientationChange"))
        mask = StatusBarOrientationMask();
    return Tell(*this, [&](MRCommandDelegate& delegate) {
        delegate.mrCommandSetOrientationPropertiesWithForceOrientation(*this, mask);
    });
}

bool MROpenCommand::executeWithParams(const MRCommandParameters& params)
{
    // A URL that can't be read is still reported, as nothing, so the delegate has to handle the
    // empty case.
    const std::optional<std::string> url = urlFromParametersForKey(params, "url");
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandOpenURL(*this, url); });
}

bool MRCreateCalendarEventCommand::executeWithParams(const MRCommandParameters& params)
{
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandCreateCalendarEventWithParams(*this, params); });
}

bool MRPlayVideoCommand::requiresUserInteractionForPlacementType(unsigned placementType) const
{
    return placementType == MRAdViewPlacementTypeInline;
}

bool MRPlayVideoCommand::executeWithParams(const MRCommandParameters& params)
{
    // The video and picture commands read "uri", while open and expand read "url"; the wrong key
    // would yield no URL.
    const std::optional<std::string> url = urlFromParametersForKey(params, "uri");
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandPlayVideoWithURL(*this, url); });
}

bool MRStorePictureCommand::executeWithParams(const MRCommandParameters& params)
{
    const std::optional<std::string> url = urlFromParametersForKey(params, "uri");
    return Tell(*this, [&](MRCommandDelegate& delegate) { delegate.mrCommandStorePictureWithURL(*this, url); });
}
} // namespace adnexa
