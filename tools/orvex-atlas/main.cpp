// orvex-atlas pack DESC -o DIR: the description's entries packed into
// DIR/NAME.png (NAME the description's stem). orvex-atlas font FONT --size N
// [--chars RANGES] [--tables DIR --group GROUP] --into DESC: the font's
// characters rendered into a glyph block beside the description, and its
// statements written into it; with tables, every character that the font
// group's language tables in DIR show, each of which the font must have.
// Faults are "file:line: text" on standard error and status 1; a wrong
// command line is status 2.
#include "tools/orvex-atlas/AtlasPacker.h"
#include "tools/orvex-atlas/FontBuilder.h"
#include "tools/orvex-atlas/LanguageTables.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

namespace
{

int Usage()
{
    std::cerr << "usage: orvex-atlas pack DESC -o DIR\n"
                 "       orvex-atlas font FONT --size N [--chars RANGES] [--tables DIR --group GROUP] --into DESC\n";
    return 2;
}

int Pack(const std::string& descriptionPath, const std::string& outputFolder)
{
    atlas::Description description;
    atlas::PackedAtlas packed;
    if (!atlas::PackAtlasFile(descriptionPath, description, packed, std::cerr))
        return 1;
    std::error_code error;
    std::filesystem::create_directories(outputFolder, error);
    const std::string output =
        (std::filesystem::path(outputFolder) / std::filesystem::path(descriptionPath).stem()).string() + ".png";
    if (!atlas::WritePngFile(output, packed.texture))
    {
        std::cerr << output << ":0: cannot write the texture\n";
        return 1;
    }
    return 0;
}

int Font(int argc, char** argv)
{
    atlas::FontRequest request;
    request.fontPath = argv[2];
    std::string sizeText, chars, tables, group;
    for (int at = 3; at < argc; at += 2)
    {
        const std::string option = argv[at];
        if (at + 1 >= argc)
            return Usage();
        if (option == "--size")
            sizeText = argv[at + 1];
        else if (option == "--chars")
            chars = argv[at + 1];
        else if (option == "--tables")
            tables = argv[at + 1];
        else if (option == "--group")
            group = argv[at + 1];
        else if (option == "--into")
            request.descriptionPath = argv[at + 1];
        else
            return Usage();
    }
    const auto [end, result] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), request.pixelSize);
    if (result != std::errc() || end != sizeText.data() + sizeText.size() || request.pixelSize < 1 ||
        request.pixelSize > atlas::kMaxFontPixels || request.descriptionPath.empty() ||
        tables.empty() != group.empty() || (chars.empty() && tables.empty()))
        return Usage();
    std::string error;
    if (!chars.empty() && !atlas::ParseCharacterRanges(chars, request.codes, error))
    {
        std::cerr << "--chars:0: " << error << "\n";
        return 1;
    }
    size_t groupIndex = 0;
    if (!group.empty() && !atlas::FindFontGroup(group, groupIndex, error))
    {
        std::cerr << "--group:0: " << error << "\n";
        return 1;
    }
    if (!tables.empty() && !atlas::CollectGroupCharacters(tables, groupIndex, request.required, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    return atlas::AddFontToDescription(request, std::cerr) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "pack" && argc == 5 && std::string(argv[3]) == "-o")
        return Pack(argv[2], argv[4]);
    if (command == "font" && argc >= 3)
        return Font(argc, argv);
    return Usage();
}
