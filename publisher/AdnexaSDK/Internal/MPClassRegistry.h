#pragma once
// The classes the ad library finds by name at run time: the custom events the
// ad server names and the optional collaborators it uses when they exist.
// Nothing registers itself: the library's start-up call (MPAdLibrary.h) fills
// the registry, and tests register stand-ins under the real names. Main
// thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
// What every class found by name derives from, so that an instance can be
// checked against the interface the caller expects.
class MPRuntimeObject
{
public:
    virtual ~MPRuntimeObject() = default;
};

struct MPClass
{
    std::string name;
    // Makes an instance with the plain initializer.
    std::function<std::shared_ptr<MPRuntimeObject>()> instantiate;
};

class MPClassRegistry
{
public:
    static MPClassRegistry& shared();

    // A later registration under the same name replaces the earlier one.
    void registerClass(const std::string& name, std::function<std::shared_ptr<MPRuntimeObject>()> instantiate);
    template <typename Class>
    void registerClass(const std::string& name)
    {
        registerClass(name, [] { return std::static_pointer_cast<MPRuntimeObject>(std::make_shared<Class>()); });
    }
    void unregisterClass(const std::string& name);

    // Nothing when no class has the name.
    std::optional<MPClass> classNamed(const std::string& name) const;

private:
    std::map<std::string, MPClass> m_Classes;
};
} // namespace adnexa
