#pragma once
// Bundles for tests, built the way the demo bundle is: content descriptions
// in a temporary content folder, compiled by the bundle builder
// (tools/orvex-bundle) into a data folder. Test programs get the builder's
// path as ORVEX_BUNDLE_TOOL and the demo content's as ORVEX_CONTENT_DIR.

#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TestContent
{
public:
    // An empty content folder, or a copy of the demo content to change.
    enum class Start
    {
        kEmpty,
        kDemo,
    };

    explicit TestContent(Start start = Start::kEmpty)
    {
        if (start == Start::kDemo)
            std::filesystem::copy(ORVEX_CONTENT_DIR, m_Folder.Path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }

    const std::string& Path() const { return m_Folder.Path(); }

    // Writes (or replaces) one file of the content folder: "level0.objects"
    // describes the data file "level0".
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_Folder / name, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(m_Folder / name); }

    // `orvex-bundle build CONTENT DATA [--archive]`: status 0 and no errors
    // when the data folder was written; else the errors name file and line.
    // A content folder holding the demo's asset bundle (bundles/demo) also
    // gets it built into the data folder's streaming assets, Raw/demo.bundle,
    // where the demo scene loads it from, as the demo-bundle target does.
    ToolRun Build(const std::string& dataFolder, bool archive = false) const
    {
        std::vector<std::string> arguments = {"build", Path(), dataFolder};
        if (archive)
            arguments.push_back("--archive");
        ToolRun run = Run(arguments);
        const std::string demoBundle = Path() + "/bundles/demo";
        if (run.status == 0 && std::filesystem::is_directory(demoBundle))
            run = Run({"bundle", demoBundle, dataFolder + "/Raw/demo.bundle", "--name", "demo"});
        return run;
    }
    ToolRun Check() const { return Run({"check", Path()}); }
    // `orvex-bundle bundle CONTENT OUT --name NAME ...`: the descriptions as
    // one asset-bundle archive.
    ToolRun BuildAssetBundle(const std::string& output, const std::string& name,
                             const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> arguments = {"bundle", Path(), output, "--name", name};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Run(arguments);
    }
    // Copies a file of the demo content (a picture, a shader) into this folder.
    void CopyFromDemo(const std::string& relativePath) const
    {
        const std::filesystem::path target = std::filesystem::path(Path()) / relativePath;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(ORVEX_CONTENT_DIR) / relativePath, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    ToolRun Run(const std::vector<std::string>& arguments) const
    {
        TemporaryFolder errors;
        return RunToolProgram(ORVEX_BUNDLE_TOOL, arguments, errors / "errors.txt");
    }

    TemporaryFolder m_Folder;
};
