/*
 * Keeps a table from file extension to generator function and runs the matching generator on each
 * such file in the content folder's tree. Registration has to come before RunContentGenerators,
 * because a file whose extension is not in the table is passed over without a message. The files
 * are collected first and sorted, so what the generators add to the content does not depend on the
 * order in which the system lists a folder.
 */
#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/Importers.h"
#include "tools/orvex-bundle/MaterialGenerator.h"
#include "tools/orvex-bundle/PieceGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace
{
std::map<std::string, GenerateFunction>& Generators()
{
    // Made on first use, so a registration finds the table ready whenever it happens.
    static std::map<std::string, GenerateFunction> generators;
    return generators;
}

// A folder below the content folder with descriptions of its own is a
// content folder itself (an asset bundle's), built by its own command: what
// its generators make belongs there, not here.
bool HoldsDescriptions(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::string suffix = kDescriptionSuffix;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // The strict size test passes over a file called just ".objects", which would describe a
        // data file without a name.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

void GeneratePieces(const std::string& text, const std::string& path, ContentDescription& content,
                    BuildMessages& messages)
{
    ExpandPieceText(text, path, content, messages);
}

void GenerateMaterials(const std::string& text, const std::string& path, ContentDescription& content,
                       BuildMessages& messages)
{
    ExpandMaterialText(text, path, content, messages);
}
} // namespace

void RegisterGenerator(const std::string& suffix, GenerateFunction generate)
{
    // A second registration of the same suffix replaces the first.
    Generators()[suffix] = generate;
}

void RegisterBundleGenerators()
{
    RegisterGenerator(".pieces", &GeneratePieces);
    RegisterGenerator(".materials", &GenerateMaterials);
}

void RunContentGenerators(const std::string& folder, ContentDescription& content, BuildMessages& messages)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, GenerateFunction>> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        // The walk yields only entries below the starting folder, so that folder's own
        // descriptions do not stop it.
        if (it->is_directory(error) && HoldsDescriptions(it->path()))
        {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error))
            continue;
        // The extension is the last one with its dot: "a.b.pieces" looks up ".pieces". Case
        // counts.
        const auto generator = Generators().find(it->path().extension().string());
        if (generator != Generators().end())
            found.emplace_back(it->path(), generator->second);
    }
    if (error)
    {
        messages.Error({folder, 0}, "cannot list the content folder");
        return;
    }
    std::sort(found.begin(), found.end());
    for (const auto& [path, generate] : found)
    {
        std::ifstream stream(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // A file that did not open has its fail bit set without the end bit; it is reported and
        // the other files are still generated.
        if (!stream.good() && !stream.eof())
        {
            messages.Error({path.string(), 0}, "cannot read the file");
            continue;
        }
        generate(text, path.string(), content, messages);
    }
}
