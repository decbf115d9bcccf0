#pragma once
// Runs the library's tests in a home and a bundle of their own: a temporary
// folder whose Info.txt names the hosts a test gives, and whose user defaults
// start empty.

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>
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

    // A file in the bundle, as the application ships it; `name` may hold
    // folders ("MRAID.bundle/mraid.adnexajs").
    void AddFile(const std::string& name, const std::string& bytes) const
    {
        MakeFolderOf(name);
        std::ofstream(m_Bundle / name, std::ios::binary) << bytes;
    }
    // The file at `source` (the content's own, content/bundle/NAME), copied in as `name`.
    void CopyFile(const std::string& name, const std::string& source) const
    {
        MakeFolderOf(name);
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
    void MakeFolderOf(const std::string& name) const
    {
        std::filesystem::create_directories((std::filesystem::path(m_Bundle.Path()) / name).parent_path());
    }

    TemporaryFolder m_Bundle;
};
