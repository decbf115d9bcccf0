/*
 * Declares one class per MRAID command, none with data of its own. registerCommand takes the
 * static commandType as the registry key and builds a new object for each request. The overrides
 * answer two questions apart from execution: whether the command needs user interaction, and
 * whether it may run while requests are blocked. A class that overrides neither needs interaction
 * and may not run then.
 */
#pragma once
// The commands an MRAID creative can send, by the names its script uses.

#include "publisher/AdnexaSDK/Internal/MRCommand.h"

namespace adnexa
{
// Registers every command below under its name; the library's start-up
// call makes it.
void MRRegisterNativeCommands();

class MRCloseCommand : public MRCommand
{
public:
    static std::string commandType() { return "close"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRExpandCommand : public MRCommand
{
public:
    static std::string commandType() { return "expand"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRResizeCommand : public MRCommand
{
public:
    static std::string commandType() { return "resize"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRUseCustomCloseCommand : public MRCommand
{
public:
    // Names match by exact case, so this all-lower-case spelling must equal what the script sends;
    // "useCustomClose" would find no command.
    static std::string commandType() { return "usecustomclose"; }
    bool requiresUserInteractionForPlacementType(unsigned placementType) const override;
    // The command only passes on a flag, so it doesn't have to wait for a size animation to end.
    bool executableWhileBlockingRequests() const override { return true; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRSetOrientationPropertiesCommand : public MRCommand
{
public:
    static std::string commandType() { return "setOrientationProperties"; }
    bool requiresUserInteractionForPlacementType(unsigned placementType) const override;
    // An orientation change may arrive in the middle of a size animation; MRController runs a
    // stored force-orientation block once request handling is back on.
    bool executableWhileBlockingRequests() const override { return true; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MROpenCommand : public MRCommand
{
public:
    static std::string commandType() { return "open"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRCreateCalendarEventCommand : public MRCommand
{
public:
    static std::string commandType() { return "createCalendarEvent"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRPlayVideoCommand : public MRCommand
{
public:
    static std::string commandType() { return "playVideo"; }
    // Only an inline ad needs a tap: an interstitial plays at once.
    bool requiresUserInteractionForPlacementType(unsigned placementType) const override;
    bool executeWithParams(const MRCommandParameters& params) override;
};

class MRStorePictureCommand : public MRCommand
{
public:
    static std::string commandType() { return "storePicture"; }
    bool executeWithParams(const MRCommandParameters& params) override;
};
} // namespace adnexa
