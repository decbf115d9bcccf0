#pragma once
// Runs the library's tests in a home and a bundle of their own: a temporary
// folder whose Info.txt names the hosts a test gives, and whose user defaults
// start empty.

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <fstream>
#include <string>

class LibraryTestBundle
{
public:
    // "key = value" lines for Info.txt; takes effect at once.
    explicit LibraryTestBundle(const std::string& infoLines = "")
    {
        std::ofstream(m_Bundle / "Info.txt") << infoLines;
        const std::string option = "--bundle=" + m_Bundle.Path();
        const char* arguments[] = {"test", option.c_str()};
        foundation::SetProcessArguments(2, arguments);
    }
    ~LibraryTestBundle()
    {
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }

    // Empties the process's standard user defaults (kept in a temporary home).
    static void ClearUserDefaults()
    {
        foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : defaults.GetDictionaryRepresentation())
            defaults.RemoveObject(key);
        defaults.Synchronize();
    }

private:
    TemporaryFolder m_Bundle;
};
