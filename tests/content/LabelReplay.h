#pragma once
// A replay's list of labels (content/replays/REPLAY.labels) held against its
// marked screenshots by the label checker, the program scripts/run ends with.
// A list whose rows name other languages is played once per language, each
// on the replay's phone with that language first among the device's
// preferred ones, into the screenshot folder's subfolder of the language's
// name; English rows read the folder itself.
#include "game/common/LanguageNames.h"
#include "tests/content/RoadRun.h"
#include "tools/orvex-labels/LabelList.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline ToolRun CheckReplayLabels(const std::string& labelsPath, const std::string& shotsDir,
                                 const std::string& contentDir = ORVEX_CONTENT_DIR)
{
    const TemporaryFolder scratch;
    return RunToolProgram(ORVEX_LABELS_TOOL, {"check", contentDir, labelsPath, shotsDir},
                          scratch / "messages.txt");
}

inline std::vector<std::string> LabelLanguages(const std::string& labelsPath)
{
    std::ifstream file(labelsPath);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<labels::LabelRow> rows;
    std::ostringstream ignored;
    labels::ReadLabelList(labelsPath, text.str(), rows, ignored);
    return labels::ListLanguages(rows);
}

inline std::string LanguageCode(const std::string& language)
{
    for (const Game::LanguageRow& row : Game::kLanguages)
        if (language == row.name)
            return row.code;
    return "";
}

// The replays' device profile with the language first among the preferred.
inline std::string ProfileInLanguage(const std::string& folder, const std::string& language)
{
    std::ifstream source(kReplays + "/DeviceProfile.txt");
    std::ostringstream profile;
    for (std::string line; std::getline(source, line);)
        if (line.rfind("languages", 0) != 0)
            profile << line << "\n";
    profile << "languages = " << LanguageCode(language) << "\n";
    const std::string path = folder + "/DeviceProfile-" + language + ".txt";
    std::ofstream(path) << profile.str();
    return path;
}

struct LanguageRun
{
    std::string language;
    TemporaryFolder home;
    ToolRun run;
};

// Plays the replay in every language of the list but English, into
// SHOTS/LANGUAGE.
inline std::vector<std::unique_ptr<LanguageRun>>
PlayInListLanguages(const std::string& input, const std::string& labelsPath, const std::string& shotsDir)
{
    std::vector<std::unique_ptr<LanguageRun>> runs;
    for (const std::string& language : LabelLanguages(labelsPath))
    {
        if (language == labels::kListLanguage)
            continue;
        auto run = std::make_unique<LanguageRun>();
        run->language = language;
        const std::string shots = shotsDir + "/" + language;
        std::filesystem::create_directories(shots);
        const std::string environment = "HOME='" + run->home.Path() + "' ORVEX_DEVICE_PROFILE='" +
                                        ProfileInLanguage(run->home.Path(), language) + "'";
        run->run = RunBilm(ORVEX_BUILT_BUNDLE, run->home.Path(),
                           "--input '" + input + "' --screenshots '" + shots + "'", 600, environment);
        runs.push_back(std::move(run));
    }
    return runs;
}
