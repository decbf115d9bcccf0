/*
 * Splits the text columns of a table row at whitespace and turns the words into the fields of a
 * new PieceDefinition. DefinitionFromRow drives it: flags, links, variants and id lists each go
 * through their own helper, and a word the helper cannot read ends in Fault, which raises with the
 * row's id. AddVariants takes its count and names from VariantCount and VariantName, so outside
 * callers of those two get the same answers.
 */
#include "game/track/PieceRowParser.h"

#include "game/track/TrackKeys.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Game
{
namespace
{
// A run of whitespace is one break, so no word is empty and an empty text gives no words;
// ApplyFlag relies on this when it reads word[0]. The text must not be null.
std::vector<std::string> Words(const char* text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Variants are lettered from 'a': past 'z' a name would carry punctuation.
constexpr int32_t kMaxVariants = 26;

[[noreturn]] void Fault(const PieceRow& row, const std::string& word)
{
    brisol::Raise<brisol::Exception>(
        ("piece row " + std::to_string(row.Id) + ": unknown word \"" + word + "\"").c_str());
}

// The whole word as an integer: "12x" or "x" is a typing fault, not 12 or 0.
int32_t WholeInteger(const PieceRow& row, const std::string& word)
{
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        Fault(row, word);
    return static_cast<int32_t>(value);
}

// A weight the draw can add up: finite and not negative.
float WholeWeight(const PieceRow& row, const std::string& word)
{
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(value) || value < 0.0f)
        Fault(row, word);
    return value;
}

// A leading '!' clears a trait: "!Trait19" sets Traits[19] to false. A later word for the same
// trait wins over an earlier one. Words starting with '@' pass without touching the definition.
void ApplyFlag(PieceDefinition& d, const PieceRow& row, const std::string& word)
{
    const bool clear = word[0] == '!';
    const std::string name = clear ? word.substr(1) : word;
    if (name == "TurnLeft")
        d.TurnLeft = true;
    else if (name == "TurnRight")
        d.TurnRight = true;
    else if (name == "BendLeft")
        d.BendLeft = true;
    else if (name == "BendRight")
        d.BendRight = true;
    else if (name == "Fork")
        d.Fork = true;
    else if (name.rfind("Trait", 0) == 0 && name.size() > 5)
    {
        const int trait = std::atoi(name.c_str() + 5);
        // Printing the number back rejects what atoi lets through: "Trait07" reads as 7 but prints
        // as "7", and "Trait3x" reads as 3. With 21 traits, "Trait21" fails the range test before
        // it can index past the end.
        if (trait < 0 || trait >= kTraitCount || std::to_string(trait) != name.substr(5))
            Fault(row, word);
        d.Traits[static_cast<size_t>(trait)] = !clear;
    }
    else if (name[0] != '@')
        Fault(row, word);
}

void ApplyLinks(PieceDefinition& d, const PieceRow& row)
{
    const std::vector<std::string> words = Words(row.Links);
    // The column holds a key and a number in turn, as in "middle 12 end 13". With an odd count,
    // words[i + 1] below would run past the end. A repeated key keeps its last value.
    if (words.size() % 2 != 0)
        Fault(row, row.Links);
    for (size_t i = 0; i < words.size(); i += 2)
    {
        const int32_t value = WholeInteger(row, words[i + 1]);
        const std::string& key = words[i];
        if (key == "middle")
            d.RunMiddleId = value;
        else if (key == "end")
            d.RunEndId = value;
        else if (key == "min")
            d.RunMinCount = value;
        else if (key == "max")
            d.RunMaxCount = value;
        else if (key == "branch")
            d.BranchPieceId = value;
        else if (key == "special")
            d.SpecialBranchPieceId = value;
        else
            Fault(row, key);
    }
}

void AppendIds(PieceDefinition::IdList& list, const PieceRow& row, const char* text)
{
    for (const std::string& word : Words(text))
        list.Add(WholeInteger(row, word));
}

// Tells the column's two forms apart: "3" is a count, "0.5" a single weight and "1 2" two weights.
// A lone weight therefore needs its decimal point.
bool HasGivenWeights(const std::vector<std::string>& words)
{
    return words.size() > 1 || (words.size() == 1 && words[0].find('.') != std::string::npos);
}

void AddVariants(PieceDefinition& d, const PieceRow& row, int32_t environment)
{
    const std::vector<std::string> words = Words(row.Variants);
    const bool weighted = HasGivenWeights(words);
    const int32_t count = VariantCount(row);
    // VariantCount reads a count loosely with atoi, so WholeInteger checks it again and "3x"
    // faults here. An empty column counts as 0 and faults too, as do 27 weights.
    if (count < 1 || count > kMaxVariants || (!weighted && words.size() == 1 && WholeInteger(row, words[0]) != count))
        Fault(row, row.Variants);
    for (int32_t n = 0; n < count; ++n)
    {
        const float weight = weighted ? WholeWeight(row, words[static_cast<size_t>(n)]) : 0.0f;
        d.AddVariant(VariantName(environment, row.Id, n).c_str(), weight);
    }
}
} // namespace

int32_t VariantCount(const PieceRow& row)
{
    const std::vector<std::string> words = Words(row.Variants);
    return HasGivenWeights(words) ? static_cast<int32_t>(words.size()) : std::atoi(row.Variants);
}

// Environment 2, id 43 and n 1 give the prefix followed by "2_43b"; a negative environment takes
// the special prefix and is itself left out, giving "43b". n is not checked here and must stay
// below kMaxVariants.
std::string VariantName(int32_t environment, int32_t id, int32_t n)
{
    const char letter = static_cast<char>('a' + n);
    if (environment < 0)
        return TrackKeys::kSpecialVariantPrefix + std::to_string(id) + letter;
    return TrackKeys::kVariantPrefix + std::to_string(environment) + "_" + std::to_string(id) + letter;
}

bool RowHasFlag(const PieceRow& row, const char* flag)
{
    // Words are compared as written, so "!Trait19" does not match "Trait19".
    for (const std::string& word : Words(row.Flags))
    {
        if (word == flag)
            return true;
    }
    return false;
}

Ref<PieceDefinition> DefinitionFromRow(const PieceRow& row, int32_t environment)
{
    Ref<PieceDefinition> d = brisol::New<PieceDefinition>();
    d->Id = row.Id;
    d->Environment = environment;
    d->Zone = row.Zone;
    d->Role = row.Role;
    for (const std::string& word : Words(row.Flags))
        ApplyFlag(*d, row, word);
    ApplyLinks(*d, row);
    d->Difficulty = row.Difficulty;
    d->Weight = row.Weight;
    AddVariants(*d, row, environment);
    AppendIds(*d->LeadInIds, row, row.LeadIns);
    AppendIds(*d->FollowUpIds, row, row.FollowUps);
    return d;
}

} // namespace Game
