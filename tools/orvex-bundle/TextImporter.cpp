/*
 * Turns text-like content files into the script text of a TextAsset. RegisterTextImporters ties
 * four extensions to one function each, and those functions share a course: narrow the object,
 * read the file, apply the format's own check or conversion, then end in SetScriptText. A false
 * result means the import failed. Nothing is kept from one import to the next.
 */
#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/TextAsset.h"
#include "tools/orvex-tables/LanguageTableCheck.h"
#include "tools/orvex-tables/TableCheck.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{
// An empty file gives an empty string; nullopt means that the file could not be opened. Binary
// mode keeps line endings as they are on disk, so the checks that follow see the exact bytes.
std::optional<std::string> ReadBytes(const std::string& path, std::ostream& messages)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        messages << path << ":0: cannot read the file\n";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TextAsset* AsTextAsset(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::TextAsset))
    {
        messages << path << ":0: a text imports only into a TextAsset, not a " << object.GetClassName()
                 << "\n";
        return nullptr;
    }
    return static_cast<TextAsset*>(&object);
}

// The content folder a file lies in: the nearest parent holding the global
// managers' description.
std::optional<std::string> ContentFolderOf(const std::string& path)
{
    // Made absolute first, since a bare name such as "a.table" has no parent to climb from. For
    // /c/t/a.table this tries /c/t, then /c, and the first hit wins.
    for (std::filesystem::path folder = std::filesystem::absolute(path).parent_path(); !folder.empty();
         folder = folder.parent_path())
    {
        if (std::filesystem::exists(folder / "globalgamemanagers.objects"))
            return folder.string();
        // The root is its own parent, so the loop condition alone would never end the climb.
        if (folder == folder.root_path())
            break;
    }
    return std::nullopt;
}

// ".txt": the bytes, without a leading byte-order mark.
bool ImportText(const std::string& path, Object& object, std::ostream& messages)
{
    TextAsset* asset = AsTextAsset(path, object, messages);
    std::optional<std::string> bytes = ReadBytes(path, messages);
    // Tested only after both helpers have run, so a wrong object type and an unreadable file are
    // reported in the same pass.
    if (asset == nullptr || !bytes)
        return false;
    // compare cuts its count to the string's length, so a text shorter than three bytes simply
    // differs and is kept whole.
    if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes->erase(0, 3);
    return asset->SetScriptText(*bytes);
}

// ".json": checked to parse, kept as written.
bool ImportJson(const std::string& path, Object& object, std::ostream& messages)
{
    TextAsset* asset = AsTextAsset(path, object, messages);
    const std::optional<std::string> bytes = ReadBytes(path, messages);
    if (asset == nullptr || !bytes || !tables::CheckJson(path, *bytes, messages))
        return false;
    return asset->SetScriptText(*bytes);
}

// ".table": rows checked, then wrapped in the game's digest envelope.
bool ImportTable(const std::string& path, Object& object, std::ostream& messages)
{
    TextAsset* asset = AsTextAsset(path, object, messages);
    const std::optional<std::string> bytes = ReadBytes(path, messages);
    if (asset == nullptr || !bytes)
        return false;
    std::set<std::string> resources;
    const std::optional<std::string> content = ContentFolderOf(path);
    if (content)
        resources = tables::ContentResources(*content);
    nlohmann::ordered_json rows;
    // A null set tells CheckTable that the file lies outside any content folder, which keeps that
    // case apart from a content folder whose set is empty. What gets stored is built from the rows
    // filled in here, not from the bytes read.
    if (!tables::CheckTable(path, *bytes, content ? &resources : nullptr, rows, messages))
        return false;
    return asset->SetScriptText(tables::WrapRows(rows));
}

// ".lang": a language table, refused with a byte-order mark, kept as written.
bool ImportLanguage(const std::string& path, Object& object, std::ostream& messages)
{
    TextAsset* asset = AsTextAsset(path, object, messages);
    const std::optional<std::string> bytes = ReadBytes(path, messages);
    std::string table;
    if (asset == nullptr || !bytes || !tables::ImportLanguageTable(path, *bytes, table, messages))
        return false;
    return asset->SetScriptText(table);
}
} // namespace

void RegisterTextImporters()
{
    RegisterImporter(".txt", &ImportText);
    RegisterImporter(".json", &ImportJson);
    RegisterImporter(".table", &ImportTable);
    RegisterImporter(".lang", &ImportLanguage);
}
