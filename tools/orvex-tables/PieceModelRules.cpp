/*
 * Turns piece texts into show rules and claims, then matches them against the rows of the five
 * environment tables. ReadPieceModels reads one text, and ReadContentPieceModels joins the results
 * of a whole folder. A row leads to a kind through RuleForRow, where rule order decides, and the
 * kind together with the environment leads to a claim through ClaimFor. CheckPieceModels walks
 * that path for each entry of TableVariants and reports where it breaks off or where two claims
 * meet. Reading faults are collected in an error list, so reading goes on after them.
 */
#include "tools/orvex-tables/PieceModelRules.h"

#include "game/track/PieceModelRegistry.h"
#include "game/track/PieceRowParser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tables
{
namespace
{
// RowsOf has a branch for each number below this; with a larger count its default would hand out
// the last table again.
constexpr int kEnvironmentCount = 5;

std::string Place(const std::string& file, int line)
{
    return file + ":" + std::to_string(line) + ": ";
}

// The "key=value" words of a piece line after its template name; quoted
// values may hold spaces. Only the words this file reads are kept.
std::map<std::string, std::string> ClaimWords(std::istringstream& in)
{
    std::map<std::string, std::string> words;
    // Each pass starts on a character that is neither a space nor the end, and either the key loop
    // or the "=" branch consumes it, so the loop ends even on a stray "=".
    for (std::string key; in >> std::ws && in.peek() != EOF;)
    {
        key.clear();
        while (in.peek() != EOF && in.peek() != '=' && !std::isspace(in.peek()))
            key += static_cast<char>(in.get());
        std::string value;
        if (in.peek() == '=')
        {
            in.get();
            if (in.peek() == '"')
            {
                in.get();
                // The closing quote is consumed but not stored: variants="ts_281a ts_282a" gives
                // one value with both names. Without a closing quote the value runs to the end of
                // the line.
                std::getline(in, value, '"');
            }
            else
                while (in.peek() != EOF && !std::isspace(in.peek()))
                    value += static_cast<char>(in.get());
        }
        // Other words are parsed in full before being dropped, so an "env=2" inside their quoted
        // value is not taken for a word of its own. A repeated key keeps its last value.
        if (key == "shows" || key == "env" || key == "variants")
            words[key] = value;
    }
    return words;
}

bool ReadNumber(const std::string& text, int& value)
{
    // At most nine digits keep std::stoi within int: 999999999 fits, while ten digits could
    // overflow and throw. Signs and spaces are refused, so a value is never negative, and the
    // output is left untouched on failure.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    value = std::stoi(text);
    return true;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::vector<Game::PieceRow>& RowsOf(int environment)
{
    switch (environment)
    {
    case 0:
        return Game::Environment0Rows();
    case 1:
        return Game::Environment1Rows();
    case 2:
        return Game::Environment2Rows();
    case 3:
        return Game::Environment3Rows();
    default:
        return Game::Environment4Rows();
    }
}

const ModelClaim* ClaimFor(const PieceModels& models, int environment, const std::string& kind)
{
    // Gives the earliest match as a pointer into models.claims, which CheckPieceModels compares by
    // address; the pointer holds only while that vector is not changed.
    for (const ModelClaim& claim : models.claims)
        if (claim.environment == environment && claim.kind == kind)
            return &claim;
    return nullptr;
}
} // namespace

bool IsCondition(const std::string& condition)
{
    const size_t equals = condition.find('=');
    // A word without "=" passes as a flag whatever it says; only RowMeets looks at a row's flags.
    if (equals == std::string::npos)
        return !condition.empty();
    const std::string key = condition.substr(0, equals);
    int value = 0;
    return (key == "id" || key == "zone" || key == "role") && ReadNumber(condition.substr(equals + 1), value);
}

bool RowMeets(const Game::PieceRow& row, const std::string& condition)
{
    const size_t equals = condition.find('=');
    if (equals == std::string::npos)
        return Game::RowHasFlag(row, condition.c_str());
    const std::string key = condition.substr(0, equals);
    int value = 0;
    if (!ReadNumber(condition.substr(equals + 1), value))
        return false;
    if (key == "id")
        return row.Id == value;
    if (key == "zone")
        return row.Zone == value;
    return key == "role" && row.Role == value;
}

const ModelRule* RuleForRow(const std::vector<ModelRule>& rules, const Game::PieceRow& row)
{
    // std::all_of is true for an empty list, so a rule without conditions takes each row that
    // reaches it, and rules placed after it never apply.
    for (const ModelRule& rule : rules)
        if (std::all_of(rule.conditions.begin(), rule.conditions.end(),
                        [&](const std::string& condition) { return RowMeets(row, condition); }))
            return &rule;
    return nullptr;
}

PieceModels ReadPieceModels(const std::string& text, const std::string& file, std::vector<std::string>& errors)
{
    PieceModels models;
    std::istringstream lines(text);
    std::string line;
    bool inTemplate = false;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // std::getline leaves the carriage return of a CRLF line in place; kept, "end\r" would not
        // close a template and the rest of the text would be skipped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (inTemplate)
        {
            // Only a line that is exactly "end" closes the body; an indented one, or one with a
            // comment behind it, does not.
            inTemplate = line != "end";
            continue;
        }
        // The comment is cut before quotes are looked at, so a quoted value cannot hold a "#".
        std::istringstream in(line.substr(0, line.find('#')));
        std::string head;
        if (!(in >> head) || head == "into")
            continue;
        if (head == "template")
        {
            inTemplate = true;
            continue;
        }
        if (head == "show")
        {
            ModelRule rule{{}, {}, file, number};
            if (!(in >> rule.kind))
                errors.push_back(Place(file, number) + "expected: show KIND [CONDITION...]");
            for (std::string condition; in >> condition;)
            {
                if (!IsCondition(condition))
                    errors.push_back(Place(file, number) + "not a condition: " + condition +
                                     " (a flag word, id=N, zone=N or role=N)");
                // A rejected condition is still kept: RowMeets is false for it, so the rule takes
                // no row, whereas dropping it would widen the rule to rows it was not meant for.
                rule.conditions.push_back(condition);
            }
            models.rules.push_back(std::move(rule));
            continue;
        }
        std::map<std::string, std::string> words = ClaimWords(in);
        if (words.count("shows") == 0 && words.count("variants") == 0)
            continue;
        // An absent key reads as an empty string through operator[], so a piece with only
        // "variants" gets an empty kind. The environment stays -1, which matches no table, until
        // "env" is read below.
        ModelClaim claim{words["shows"], -1, {}, file, number};
        std::istringstream named(words["variants"]);
        for (std::string variant; named >> variant;)
            claim.variants.push_back(variant);
        // Only the rules read so far count here, so a claim above the first show line fails even
        // when rules follow it.
        if (!claim.kind.empty() && models.rules.empty())
            errors.push_back(Place(file, number) + "shows=" + claim.kind + " needs the show rules above it in its file");
        else if (!claim.kind.empty() &&
            (!ReadNumber(words["env"], claim.environment) || claim.environment >= kEnvironmentCount))
            errors.push_back(Place(file, number) + "shows=" + claim.kind + " needs env= an environment 0 to " +
                             std::to_string(kEnvironmentCount - 1));
        models.claims.push_back(std::move(claim));
    }
    return models;
}

PieceModels ReadContentPieceModels(const std::string& contentDirectory, std::vector<std::string>& errors)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDirectory))
        if (entry.is_regular_file() && entry.path().extension() == ".pieces")
            paths.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the messages, and which file counts as
    // the first with rules, the same on each run.
    std::sort(paths.begin(), paths.end());
    PieceModels all;
    for (const std::filesystem::path& path : paths)
    {
        PieceModels models = ReadPieceModels(ReadFile(path), path.string(), errors);
        // A file's pieces are expanded with its own rules: one file has them all.
        if (!models.rules.empty() && !all.rules.empty())
            errors.push_back(Place(path.string(), models.rules.front().line) + "the show rules are already given in " +
                             all.rules.front().file);
        all.rules.insert(all.rules.end(), models.rules.begin(), models.rules.end());
        all.claims.insert(all.claims.end(), models.claims.begin(), models.claims.end());
    }
    return all;
}

const std::vector<TableVariant>& TableVariants()
{
    // Built on the first call and shared afterwards. The entries point at rows inside the vectors
    // RowsOf returns, so those vectors must stay alive and unchanged.
    static const std::vector<TableVariant> variants = [] {
        std::vector<TableVariant> all;
        for (int environment = 0; environment < kEnvironmentCount; ++environment)
            for (const Game::PieceRow& row : RowsOf(environment))
                for (int32_t n = 0; n < Game::VariantCount(row); ++n)
                    all.push_back({environment, &row, Game::VariantName(environment, row.Id, n)});
        return all;
    }();
    return variants;
}

std::string VariantModelPath(const std::string& variant)
{
    // The first folder whose marker begins the name wins, so the order of kLoadFolders matters
    // when one marker begins another. The marker stays part of the path.
    for (const Game::PieceModelNames::PreferredFolder& folder : Game::PieceModelNames::kLoadFolders)
        if (variant.rfind(folder.marker, 0) == 0)
            return folder.prefix + variant;
    return Game::PieceModelNames::kOtherLoadPrefix + variant;
}

std::vector<std::string> ClaimedPaths(const PieceModels& models, const ModelClaim& claim)
{
    std::vector<std::string> paths;
    for (const std::string& variant : claim.variants)
        paths.push_back(VariantModelPath(variant));
    if (claim.kind.empty())
        return paths;
    for (const TableVariant& variant : TableVariants())
    {
        const ModelRule* rule = variant.environment == claim.environment ? RuleForRow(models.rules, *variant.row)
                                                                         : nullptr;
        if (rule != nullptr && rule->kind == claim.kind)
            paths.push_back(VariantModelPath(variant.name));
    }
    return paths;
}

bool CheckPieceModels(const PieceModels& models, std::ostream& messages)
{
    if (models.rules.empty())
        return true;
    bool ok = true;
    std::set<std::string> kinds;
    for (const ModelRule& rule : models.rules)
        kinds.insert(rule.kind);
    std::map<std::string, const ModelClaim*> named;
    for (const ModelClaim& claim : models.claims)
    {
        const std::string place = Place(claim.file, claim.line);
        if (!claim.kind.empty() && kinds.count(claim.kind) == 0)
        {
            messages << place << "no show rule gives the kind " << claim.kind << "\n";
            // A kind without a rule is reported here and skips the duplicate test below.
            ok = false;
        }
        else if (!claim.kind.empty() && ClaimFor(models, claim.environment, claim.kind) != &claim)
        {
            messages << place << "another piece already shows " << claim.kind << " in environment "
                     << claim.environment << "\n";
            ok = false;
        }
        // emplace keeps the first claim for a name and fails for a later one, so the message is
        // placed at the later line.
        for (const std::string& variant : claim.variants)
            if (!named.emplace(variant, &claim).second)
            {
                messages << place << "the variant " << variant << " is named by another piece\n";
                ok = false;
            }
    }
    const ModelRule& last = models.rules.back();
    // Each variant gets at most one message, and the order of the tests matters: the null test on
    // the rule has to come before the branch that reads its kind.
    for (const TableVariant& variant : TableVariants())
    {
        const std::string row =
            "environment " + std::to_string(variant.environment) + "'s row " + std::to_string(variant.row->Id);
        const ModelRule* rule = RuleForRow(models.rules, *variant.row);
        if (named.count(variant.name) != 0)
        {
            messages << Place(named[variant.name]->file, named[variant.name]->line) << "the variant "
                     << variant.name << " of " << row << " is named outright and shown by its rule\n";
            ok = false;
        }
        else if (rule == nullptr)
        {
            // No single rule is at fault when none takes the row, so the message points at the
            // last one, after which the row ran out of rules.
            messages << Place(last.file, last.line) << "the variant " << variant.name << " of " << row
                     << " resolves to no prefab: no show rule takes the row\n";
            ok = false;
        }
        else if (ClaimFor(models, variant.environment, rule->kind) == nullptr)
        {
            messages << Place(rule->file, rule->line) << "the variant " << variant.name << " of " << row
                     << " resolves to no prefab: no piece shows=" << rule->kind << " env="
                     << variant.environment << "\n";
            ok = false;
        }
    }
    return ok;
}
} // namespace tables
