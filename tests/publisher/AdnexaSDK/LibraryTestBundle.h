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

    // A file at the bundle's root, as the application ships it.
    void AddFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_Bundle / name, std::ios::binary) << bytes;
    }
    // The file at `source` (the content's own, content/bundle/NAME), copied in as `name`.
    void CopyFile(const std::string& name, const std::string& source) const
    {
        std::ifstream input(source, std::ios::binary);
        std::ofstream(m_Bundle / name, std::ios::binary) << input.rdbuf();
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
