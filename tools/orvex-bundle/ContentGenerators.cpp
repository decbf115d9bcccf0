#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/Importers.h"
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
    static std::map<std::string, GenerateFunction> generators;
    return generators;
}

void GeneratePieces(const std::string& text, const std::string& path, ContentDescription& content,
                    BuildMessages& messages)
{
    ExpandPieceText(text, path, content, messages);
}
} // namespace

void RegisterGenerator(const std::string& suffix, GenerateFunction generate)
{
    Generators()[suffix] = generate;
}

void RegisterBundleGenerators()
{
    RegisterGenerator(".pieces", &GeneratePieces);
}

void RunContentGenerators(const std::string& folder, ContentDescription& content, BuildMessages& messages)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, GenerateFunction>> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error))
            continue;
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
        if (!stream.good() && !stream.eof())
        {
            messages.Error({path.string(), 0}, "cannot read the file");
            continue;
        }
        generate(text, path.string(), content, messages);
    }
}
