#pragma once
// The shell's classes known by name, as the platform's class lookup knows
// them: each kind of class the shell lets a setting choose (the application
// delegate, the transfer delegate, the request provider) keeps one table of
// name to factory. The setting names the class; a name no class registered
// is reported once, through the assertion handler, and the kind's default
// class serves instead, so a misspelt setting never stops the shell.

#include "platform/foundation/AssertionHandler.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

template <typename Factory>
class ShellClassTable
{
public:
    ShellClassTable(std::string kind, std::string defaultName, Factory defaultFactory)
        : m_Kind(std::move(kind)), m_DefaultName(defaultName), m_SelectedName(std::move(defaultName))
    {
        m_Factories[m_DefaultName] = defaultFactory;
    }

    // A later registration under a name replaces the earlier one.
    void Register(const std::string& name, Factory factory)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Factories[name] = factory;
    }

    // The setting: the class the next Resolve makes.
    void Select(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_SelectedName = name;
    }

    std::string SelectedName() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_SelectedName;
    }

    // The selected class's factory, or the default's when the name is unknown.
    Factory Resolve()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const auto found = m_Factories.find(m_SelectedName);
        if (found != m_Factories.end())
            return found->second;
        if (m_Reported.insert(m_SelectedName).second)
        {
            const std::string description = "No " + m_Kind + " class is named \"" + m_SelectedName + "\"; " +
                                            m_DefaultName + " is used";
            foundation::HandleAssertionFailure(description.c_str());
        }
        return m_Factories.at(m_DefaultName);
    }

private:
    const std::string m_Kind;
    const std::string m_DefaultName;
    mutable std::mutex m_Lock;
    std::string m_SelectedName;
    std::map<std::string, Factory> m_Factories;
    std::set<std::string> m_Reported;
};
