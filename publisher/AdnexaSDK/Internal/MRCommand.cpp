/*
 * Keeps one process-wide map from command name to factory, behind one lock, and holds the
 * parameter readers that the command classes share. commandForString looks a name up and has its
 * factory build a fresh command for each request. The base class supplies the defaults: user
 * interaction is required, and executing does nothing but report success.
 */
#include "publisher/AdnexaSDK/Internal/MRCommand.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <mutex>

namespace adnexa
{
namespace
{
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

// Call it only with RegistryLock held: the map has no protection of its own.
std::map<std::string, MRCommand::Factory>& Registry()
{
    static std::map<std::string, MRCommand::Factory> registry;
    return registry;
}

const std::string* Find(const MRCommandParameters& params, const std::string& key)
{
    const auto found = params.find(key);
    return found == params.end() ? nullptr : &found->second;
}
} // namespace

void MRCommand::registerCommand(const std::string& name, Factory factory)
{
    std::lock_guard<std::mutex> hold(RegistryLock());
    Registry()[name] = std::move(factory);
}

std::optional<MRCommand::Factory> MRCommand::commandClassForString(const std::string& name)
{
    std::lock_guard<std::mutex> hold(RegistryLock());
    const auto found = Registry().find(name);
    if (found == Registry().end())
        return std::nullopt;
    return found->second;
}

std::shared_ptr<MRCommand> MRCommand::commandForString(const std::string& name)
{
    // The factory is a copy and runs after the lock is released, so it can use the registry
    // itself; the mutex isn't recursive.
    const std::optional<Factory> factory = commandClassForString(name);
    return factory ? (*factory)() : nullptr;
}

bool MRCommand::requiresUserInteractionForPlacementType(unsigned) const
{
    return true;
}

bool MRCommand::executeWithParams(const MRCommandParameters&)
{
    return true;
}

bool MRCommand::boolFromParametersForKey(const MRCommandParameters& params, const std::string& key)
{
    const std::string* value = Find(params, key);
    return value != nullptr && (*value == "true" || *value == "1");
}

std::optional<std::string> MRCommand::stringFromParametersForKey(const MRCommandParameters& params,
                                                                 const std::string& key)
{
    const std::string* value = Find(params, key);
    if (value == nullptr)
        return std::nullopt;
    static const char* const blanks = " \t\n\r\v\f";
    const size_t first = value->find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::nullopt;
    // For "  ab " the first non-blank is at 2 and the last at 3, so substr(2, 2) gives "ab";
    // blanks inside the text stay.
    return value->substr(first, value->find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> MRCommand::urlFromParametersForKey(const MRCommandParameters& params,
                                                              const std::string& key)
{
    std::optional<std::string> text = stringFromParametersForKey(params, key);
    // A missing, a blank and a malformed URL all come out as nothing, so the caller can't tell
    // them apart.
    if (!text || !MPIsURLText(*text))
        return std::nullopt;
    return text;
}
} // namespace adnexa
