/*
 * Checks a content folder's tables, JSON files, language texts, resource paths and piece models,
 * and turns table rows into the text the game reads. CheckContent drives the checks: it first
 * collects the resource paths named in the descriptions, since both CheckTable and
 * CheckFixedResources compare against that set, then visits the files. CheckTable parses a text
 * and also scans it raw with ShapeOf, because the parsed rows carry no line numbers for messages.
 * WrapRows is the separate output step, which converts parsed rows to the game's own objects and
 * serializes them in a digest envelope. Most faults are reported and counted without stopping the
 * run.
 */
#include "tools/orvex-tables/TableCheck.h"

#include "game/common/FixedResources.h"
#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/common/LanguageNames.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "tools/orvex-tables/LanguageTableCheck.h"
#include "tools/orvex-tables/PieceModelRules.h"
#include "tools/orvex-tables/TextKeyCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

namespace tables
{
namespace
{
// The content folder of the language tables.
constexpr char kLanguageFolder[] = "lang";

// A column that a row may leave out, but whose value must be an integer within the range when it
// is there.
struct RangeColumn
{
    const char* name;
    Game::IdRange range;
};
// The "none" values sit just past the ranges that have one.
constexpr RangeColumn kRangeColumns[] = {
    {Game::kPieceColumn, {Game::kPieceIds.first, Game::kNoPiece}},
    {Game::kPickupColumn, Game::kPickupKinds},
    {Game::kSoundColumn, Game::kSoundIds},
    {Game::kStatisticColumn, Game::kStatistics},
    {Game::kUpgradeStatColumn, Game::kUpgradeStats},
};

// What a scan of the text outside its strings finds: the line each
// top-level row object starts on, and how deep lists and objects nest.
struct TextShape
{
    std::vector<int> rowLines;
    int deepest = 0;
    int deepestLine = 1;
};

TextShape ShapeOf(const std::string& text)
{
    TextShape shape;
    int line = 1;
    int depth = 0;
    bool inString = false;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const char character = text[index];
        if (character == '\n')
            ++line;
        if (inString)
        {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it are not counted as nesting.
            if (character == '\\')
                ++index;
            else if (character == '"')
                inString = false;
            continue;
        }
        if (character == '"')
            inString = true;
        else if (character == '[' || character == '{')
        {
            // Depth 1 is the inside of the outer list, so only its direct objects count as rows;
            // an object in a row's goal list opens at depth 3.
            if (depth == 1 && character == '{')
                shape.rowLines.push_back(line);
            ++depth;
            if (depth > shape.deepest)
            {
                shape.deepest = depth;
                shape.deepestLine = line;
            }
        }
        else if (character == ']' || character == '}')
            --depth;
    }
    return shape;
}

int LineOfOffset(const std::string& text, size_t offset)
{
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The cell's integer, when it is one the game can hold: an unsigned number
// past the 64-bit range would otherwise wrap round to a negative one.
std::optional<int64_t> IntegerCell(const nlohmann::ordered_json& cell)
{
    // The parser keeps 3.0 as a floating-point number, so it gives nothing here although its value
    // is whole.
    if (!cell.is_number_integer() ||
        (cell.is_number_unsigned() && cell.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
        return std::nullopt;
    return cell.get<int64_t>();
}

// A row's id: an integer, or a text holding one for tables whose values are
// all texts (the game parses those strictly: digits with an optional sign).
std::optional<int64_t> IdCell(const nlohmann::ordered_json& cell)
{
    if (!cell.is_string())
        return IntegerCell(cell);
    // The whole text has to match, so "12a" and " 7" are refused, while "+7" gives 7. Nine digits
    // at most also mean that std::stoll cannot overflow.
    static const std::regex kDecimal("[+-]?[0-9]{1,9}");
    const std::string& text = cell.get_ref<const std::string&>();
    if (!std::regex_match(text, kDecimal))
        return std::nullopt;
    return std::stoll(text);
}

// A whole-number cell the game reads, at least `least`; `what` says why.
struct LowerBound
{
    const char* column;
    int64_t least;
    // Completes the message after the word "is", so it has to read as the end of a sentence.
    const char* what;
};
// -1 is the mark of a good not for sale; a price below it would pay the
// buyer. A reward below 0 would take from the player.
constexpr LowerBound kRowBounds[] = {
    {Game::kUpgradePriceKeys[0], -1, "a price below -1 (not for sale)"},
    {Game::kUpgradePriceKeys[1], -1, "a price below -1 (not for sale)"},
    {Game::kUpgradePriceKeys[2], -1, "a price below -1 (not for sale)"},
    {Game::kUpgradePriceKeys[3], -1, "a price below -1 (not for sale)"},
    {Game::kUpgradePriceKeys[4], -1, "a price below -1 (not for sale)"},
    {Game::kRewardAmountKey, 0, "a negative reward"},
    {Game::kShopAmountKey, 0, "a negative reward"},
};
// A goal reached at 0 is reached before it is played.
constexpr LowerBound kGoalBounds[] = {
    {Game::kGoalTargetKey, 1, "a goal target below 1"},
    {Game::kLegacyGoalTargetKey, 1, "a goal target below 1"},
};

// Each bounded cell of the object, when present, is a whole number at or
// above its bound.
template <size_t N>
bool CheckBounds(const nlohmann::ordered_json& object, const LowerBound (&bounds)[N], const std::string& where,
                 std::ostream& messages)
{
    bool ok = true;
    for (const LowerBound& bound : bounds)
    {
        const auto cell = object.find(bound.column);
        if (cell == object.end())
            continue;
        // IdCell also takes numbers written as texts, so "-2" is held to the same bound as -2.
        // With a bound of -1, -1 passes, -2 gets the bound's own wording and "abc" is reported as
        // no whole number.
        const std::optional<int64_t> value = IdCell(*cell);
        if (!value || *value < bound.least)
        {
            messages << where << ": \"" << bound.column << "\" " << cell->dump() << " is "
                     << (value ? bound.what : "no whole number") << "\n";
            ok = false;
        }
    }
    return ok;
}

bool IsMemberName(const std::string& name)
{
    // Comparing a std::string with a C string compares the characters, exactly and with regard to
    // case.
    return std::any_of(Game::kEffectModeNames.begin(), Game::kEffectModeNames.end(),
                       [&](const char* member) { return name == member; });
}

// Recurses once per nesting level, so the depth limit in CheckTable also bounds the stack used
// here. Object keys are set in the order of the text, which ordered_json keeps.
brisol::Ref<brisol::Object> ToTree(const nlohmann::ordered_json& value)
{
    switch (value.type())
    {
    case nlohmann::json::value_t::object:
    {
        brisol::Ref<Game::JsonObject> object = Game::NewJsonObject();
        for (const auto& [key, item] : value.items())
            object->set_Item(brisol::NewStringFromUTF8(key.data(), key.size()), ToTree(item));
        return object;
    }
    case nlohmann::json::value_t::array:
    {
        brisol::Ref<Game::JsonList> list = Game::NewJsonList();
        for (const auto& item : value)
            list->Add(ToTree(item));
        return list;
    }
    case nlohmann::json::value_t::string:
    {
        const std::string& text = value.get_ref<const std::string&>();
        return brisol::NewStringFromUTF8(text.data(), text.size());
    }
    case nlohmann::json::value_t::boolean:
        return brisol::Box(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return brisol::Box(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        // The parser gives non-negative integers as unsigned; boxing them as signed 64-bit makes 5
        // and -5 arrive in the tree as the same type.
        return brisol::Box(static_cast<int64_t>(value.get<uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return brisol::Box(value.get<double>());
    default:
        // JSON null ends up here and becomes a null reference.
        return nullptr;
    }
}

std::string ReadFile(const std::string& path, bool& ok)
{
    std::ifstream file(path, std::ios::binary);
    // Taken right after opening, since an empty file and an unreadable one both give an empty
    // text.
    ok = static_cast<bool>(file);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string LowerCase(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold
    // for non-ASCII bytes, hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

// The paths marked `resource "PATH"` in a description's text; a path with a
// template parameter in it names no one resource.
void MarkedResources(const std::string& text, std::set<std::string>& resources)
{
    static const std::string marker = "resource \"";
    // The step expression searches again from wherever the body left the position: behind the
    // marker when the mark was unclosed, at the closing quote otherwise. Either way it has moved
    // forward, so the loop ends.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    {
        at += marker.size();
        const size_t end = text.find_first_of("\"\n", at);
        // A line break or the end of the text before the closing quote means the mark is not
        // closed; without the line break in the search, the path would run on to a quote on a
        // later line.
        if (end == std::string::npos || text[end] != '"')
            continue;
        const std::string path = text.substr(at, end - at);
        if (!path.empty() && path.find('$') == std::string::npos)
            resources.insert(path);
        at = end;
    }
}

std::set<std::string> ContentResources(const std::string& contentDirectory)
{
    std::set<std::string> resources;
    bool ok = false;
    // The data files' descriptions lie at the top; generated prefabs anywhere.
    for (const auto& entry : std::filesystem::directory_iterator(contentDirectory))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".objects")
            MarkedResources(ReadFile(entry.path().string(), ok), resources);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDirectory))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".pieces")
            MarkedResources(ReadFile(entry.path().string(), ok), resources);
    }
    return resources;
}

bool CheckJson(const std::string& path, const std::string& text, std::ostream& messages)
{
    try
    {
        // Parsing throws on a syntax error, so the message comes from the handler. Nothing beyond
        // syntax is asked of these files.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
        return !parsed.is_discarded();
    }
    catch (const nlohmann::json::parse_error& error)
    {
        messages << path << ":" << LineOfOffset(text, error.byte) << ": not JSON: " << error.what() << "\n";
        return false;
    }
}

bool CheckTable(const std::string& path, const std::string& text, const std::set<std::string>* resources,
                nlohmann::ordered_json& rows, std::ostream& messages)
{
    try
    {
        // The rows are handed to the caller even when a later check fails, so only a true result
        // means that they passed.
        rows = nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        messages << path << ":" << LineOfOffset(text, error.byte) << ": not JSON: " << error.what() << "\n";
        return false;
    }
    if (!rows.is_array())
    {
        messages << path << ":1: a table is a list of rows\n";
        return false;
    }
    // The game reads the rows inside the digest envelope, one level down, and
    // refuses texts nested past its limit (the writing would recurse as deep).
    const TextShape shape = ShapeOf(text);
    // The envelope adds one level, so a text nested exactly as deep as the limit is already
    // refused, and the message names the limit less one. Stopping here also keeps such rows from
    // the recursive ToTree.
    if (shape.deepest >= Game::kJsonMaxDepth)
    {
        messages << path << ":" << shape.deepestLine << ": nested " << shape.deepest
                 << " deep, past the game's limit of " << Game::kJsonMaxDepth - 1 << "\n";
        return false;
    }
    const std::vector<int>& lines = shape.rowLines;
    bool ok = true;
    // Holds values rather than spellings, so the integer 7 and the texts "7" and "+7" count as the
    // same id.
    std::set<int64_t> ids;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const nlohmann::ordered_json& row = rows[index];
        const int line = index < lines.size() ? lines[index] : 1;
        std::string where = path + ":" + std::to_string(line) + ": row " + std::to_string(index);
        if (!row.is_object())
        {
            messages << where << ": a row is an object\n";
            ok = false;
            continue;
        }
        const auto idCell = row.find(Game::kRowIdColumn);
        const std::optional<int64_t> id = idCell == row.end() ? std::nullopt : IdCell(*idCell);
        if (!id)
        {
            messages << where << ": no integer \"" << Game::kRowIdColumn << "\"\n";
            ok = false;
            // A row without an id is left after this one message, as the messages below name rows
            // by their id.
            continue;
        }
        where += " (id " + std::to_string(*id) + ")";
        // A repeated id does not end the row's checks, so its other faults are still reported.
        if (!ids.insert(*id).second)
        {
            messages << where << ": id repeated\n";
            ok = false;
        }
        for (const RangeColumn& column : kRangeColumns)
        {
            const auto cell = row.find(column.name);
            if (cell == row.end())
                continue;
            // IntegerCell is stricter than IdCell: the text "5" fails in these columns, although
            // it would do as an id or a price.
            const std::optional<int64_t> value = IntegerCell(*cell);
            if (!value || !column.range.Contains(*value))
            {
                messages << where << ": \"" << column.name << "\" " << cell->dump() << " is not within "
                         << column.range.first << " to " << column.range.last << "\n";
                ok = false;
            }
        }
        // The call comes before "&& ok" so that it runs, and writes its messages, even when the
        // row has already failed; the goal check below does the same.
        ok = CheckBounds(row, kRowBounds, where, messages) && ok;
        if (const auto goals = row.find(Game::kGoalsKey); goals != row.end() && goals->is_array())
        {
            for (size_t goal = 0; goal < goals->size(); ++goal)
            {
                const nlohmann::ordered_json& entry = (*goals)[goal];
                if (!entry.is_object())
                    continue;
                const std::string at = where + ": goal " + std::to_string(goal);
                ok = CheckBounds(entry, kGoalBounds, at, messages) && ok;
                // Without one the goal reads a target of -1, reached at once.
                if (!entry.contains(Game::kGoalTargetKey) && !entry.contains(Game::kLegacyGoalTargetKey))
                {
                    messages << at << ": no \"" << Game::kGoalTargetKey << "\"\n";
                    ok = false;
                }
            }
        }
        if (const auto mode = row.find(Game::kEffectModeColumn); mode != row.end())
        {
            if (!mode->is_string() || !IsMemberName(mode->get<std::string>()))
            {
                messages << where << ": \"" << Game::kEffectModeColumn << "\" " << mode->dump()
                         << " names no member\n";
                ok = false;
            }
        }
        // A null set turns this check off, for a caller that has no content to compare with.
        if (const auto resource = row.find(Game::kResourceColumn);
            resource != row.end() && resources != nullptr)
        {
            if (!resource->is_string() || resources->count(resource->get<std::string>()) == 0)
            {
                messages << where << ": resource " << resource->dump() << " is not in the content\n";
                ok = false;
            }
        }
    }
    return ok;
}

std::string WrapRows(const nlohmann::ordered_json& rows)
{
    // Expects rows that CheckTable has passed. The digest is added around the converted tree,
    // before serialization, so a change to the rows has to be made before this call.
    const brisol::Ref<Game::JsonObject> envelope = Game::SaveDigest::Wrap(ToTree(rows));
    return Game::JsonCodec::SerializeUTF8(brisol::Ref<brisol::Object>(envelope.Get()));
}

bool CheckFixedResources(const std::string& contentDirectory, const std::set<std::string>& resources,
                         std::ostream& messages)
{
    std::set<std::string> held;
    // Both sides are lowered, so "Cars/A" satisfies "cars/a" here, whereas a table's resource
    // column in CheckTable has to match the case exactly.
    for (const std::string& path : resources)
        held.insert(LowerCase(path));
    bool ok = true;
    for (const char* path : Game::kFixedResources)
    {
        if (held.count(LowerCase(path)) != 0)
            continue;
        messages << contentDirectory << ":0: resource \"" << path << "\", which the game loads, is not in the content\n";
        ok = false;
    }
    return ok;
}

bool CheckContent(const std::string& contentDirectory, std::ostream& messages)
{
    // Collected before the walk because a table may name a resource whose description is visited
    // later, or not at all by the loop below.
    const std::set<std::string> resources = ContentResources(contentDirectory);
    bool ok = true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDirectory))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".table" && extension != ".json"))
            continue;
        bool read = false;
        const std::string path = entry.path().string();
        const std::string text = ReadFile(path, read);
        if (!read)
        {
            messages << path << ":0: cannot read the file\n";
            ok = false;
            continue;
        }
        nlohmann::ordered_json rows;
        // The check is evaluated before "&& ok", so a failed file does not keep later ones from
        // being checked.
        ok = (extension == ".table" ? CheckTable(path, text, &resources, rows, messages)
                                    : CheckJson(path, text, messages)) &&
             ok;
    }
    const std::filesystem::path languages = std::filesystem::path(contentDirectory) / kLanguageFolder;
    // Content without a language folder skips both text checks; asking first matters because
    // iterating over a missing directory throws.
    if (std::filesystem::is_directory(languages))
    {
        ok = CheckLanguageFolder(languages.string(), Game::kLanguages[Game::kDefaultLanguage].name, messages) && ok;
        // Keys named by the content and keys named by the code are joined into one list, so a
        // single pass compares both with the language files.
        std::vector<NamedKey> keys = ContentTextKeys(contentDirectory);
        for (NamedKey& named : CodeTextKeys())
            keys.push_back(std::move(named));
        ok = CheckTextKeys(keys, languages.string(), messages) && ok;
    }
    ok = CheckFixedResources(contentDirectory, resources, messages) && ok;
    // Reading errors are gathered first and printed before the model check, whose own messages may
    // follow from them, such as a row left without a rule because a condition was malformed.
    std::vector<std::string> modelErrors;
    const PieceModels models = ReadContentPieceModels(contentDirectory, modelErrors);
    for (const std::string& error : modelErrors)
        messages << error << "\n";
    // CheckPieceModels comes first in the chain so that it runs whatever failed before it; with ok
    // in front, an earlier fault would hide its messages.
    return CheckPieceModels(models, messages) && modelErrors.empty() && ok;
}
} // namespace tables
