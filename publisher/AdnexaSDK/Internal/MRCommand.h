#pragma once
// The native actions an MRAID creative asks for by navigating to
// "mraid://NAME?QUERY": one class per name, found through a registry the
// library's start-up call fills (MRRegisterNativeCommands), each reading its
// parameters from the query and calling its delegate (the command handler).
// The registry may be read from any thread; commands run on the main thread.

#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MRCommand;

// A command's query: parameter names to their decoded values.
using MRCommandParameters = std::map<std::string, std::string>;

class MRCommandDelegate
{
public:
    virtual ~MRCommandDelegate() = default;
    virtual void mrCommandCreateCalendarEventWithParams(MRCommand& command, const MRCommandParameters& params) = 0;
    virtual void mrCommandPlayVideoWithURL(MRCommand& command, const std::optional<std::string>& url) = 0;
    virtual void mrCommandStorePictureWithURL(MRCommand& command, const std::optional<std::string>& url) = 0;
    virtual void mrCommandShouldUseCustomClose(MRCommand& command, bool useCustomClose) = 0;
    virtual void mrCommandSetOrientationPropertiesWithForceOrientation(MRCommand& command, unsigned orientationMask) = 0;
    virtual void mrCommandOpenURL(MRCommand& command, const std::optional<std::string>& url) = 0;
    // "url": the URL's text, or null without one; "useCustomClose": a boolean number.
    virtual void mrCommandExpandWithParams(MRCommand& command, const foundation::Dictionary& params) = 0;
    virtual void mrCommandResizeWithParams(MRCommand& command, const MRCommandParameters& params) = 0;
    virtual void mrCommandClose(MRCommand& command) = 0;
};

class MRCommand
{
public:
    using Factory = std::function<std::shared_ptr<MRCommand>()>;

    virtual ~MRCommand() = default;

    // The registry of command names: a later registration of a name replaces
    // the earlier one; names match exactly, letter case included.
    template <typename Command>
    static void registerCommand()
    {
        registerCommand(Command::commandType(), [] { return std::static_pointer_cast<MRCommand>(std::make_shared<Command>()); });
    }
    static void registerCommand(const std::string& name, Factory factory);
    static std::optional<Factory> commandClassForString(const std::string& name);
    // A new command of the name's class; null for a name none has.
    static std::shared_ptr<MRCommand> commandForString(const std::string& name);

    virtual bool requiresUserInteractionForPlacementType(unsigned placementType) const;
    // Whether it may run while the controller blocks the web view's requests
    // (during a size animation).
    virtual bool executableWhileBlockingRequests() const { return false; }
    // Answers whether it ran.
    virtual bool executeWithParams(const MRCommandParameters& params);

    std::weak_ptr<MRCommandDelegate> delegate;

protected:
    // True only for "true" and "1".
    static bool boolFromParametersForKey(const MRCommandParameters& params, const std::string& key);
    // Trimmed of white space and line ends; nothing when absent or blank.
    static std::optional<std::string> stringFromParametersForKey(const MRCommandParameters& params,
                                                                 const std::string& key);
    // Nothing unless the string reads as a URL.
    static std::optional<std::string> urlFromParametersForKey(const MRCommandParameters& params,
                                                              const std::string& key);
};
} // namespace adnexa
