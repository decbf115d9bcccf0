/*
 * Keeps a process-wide map from class names to factories, so callers can make objects from names
 * known only at run time.
 */
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"

namespace adnexa
{
MPClassRegistry& MPClassRegistry::shared()
{
    // Never deleted, so lookups still work while the process exits.
    static MPClassRegistry* registry = new MPClassRegistry();
    return *registry;
}

void MPClassRegistry::registerClass(const std::string& name,
                                    std::function<std::shared_ptr<MPRuntimeObject>()> instantiate)
{
    m_Classes[name] = MPClass{name, std::move(instantiate)};
}

void MPClassRegistry::unregisterClass(const std::string& name)
{
    m_Classes.erase(name);
}

std::optional<MPClass> MPClassRegistry::classNamed(const std::string& name) const
{
    const auto found = m_Classes.find(name);
    if (found == m_Classes.end())
        return std::nullopt;
    // A copy, so it stays usable after the name is unregistered.
    return found->second;
}
} // namespace adnexa
