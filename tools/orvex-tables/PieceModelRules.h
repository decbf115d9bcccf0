#pragma once

// Which piece model shows each variant of the game's piece tables. A
// ".pieces" file gives ordered rules, and its piece lines claim them:
//
//   show fork Fork                  # a row with the flag word "Fork"
//   show entry role=6               # conditions: flag words, id=, zone=, role=
//   show plain                      # no condition: every row left
//   straight name=Fork1 env=1 shows=fork
//   straight name=Special variants="ts_281a ts_282a"
//
// The rules come before the pieces that claim them, in one file. A row
// takes the first rule all of whose conditions it meets; every
// variant of a row of environment N is then a resource path of the piece
// that claims "shows=KIND env=N" for that rule's kind. "variants" names
// variants outright (the special tables' rows, which the game keeps to
// itself). The bundle builder makes the paths; `orvex-tables check` fails
// on a table variant that no piece shows.

#include "game/track/EnvironmentRows.h"

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tables
{
struct ModelRule
{
    std::string kind;
    std::vector<std::string> conditions;
    std::string file;
    int line = 0;
};

// A piece line's claim: the rule kind it shows in an environment and the
// variants it names outright.
struct ModelClaim
{
    std::string kind; // empty: only the named variants
    int environment = -1;
    std::vector<std::string> variants;
    std::string file;
    int line = 0;
};

struct PieceModels
{
    std::vector<ModelRule> rules;
    std::vector<ModelClaim> claims;
};

// One variant of the game's five environment tables.
struct TableVariant
{
    int environment = 0;
    const Game::PieceRow* row = nullptr;
    std::string name;
};

// The rules and claims of a ".pieces" text ("file:line: text" for faults).
// Template bodies are skipped; a piece line's "shows", "env" and "variants"
// are read, its other parameters left to the generator.
PieceModels ReadPieceModels(const std::string& text, const std::string& file,
                            std::vector<std::string>& errors);
// The rules and claims of every ".pieces" file below the folder, in path order.
PieceModels ReadContentPieceModels(const std::string& contentDirectory, std::vector<std::string>& errors);

// Whether the row meets one condition word; false for a malformed one.
bool RowMeets(const Game::PieceRow& row, const std::string& condition);
bool IsCondition(const std::string& condition);
// The first rule the row meets, or null.
const ModelRule* RuleForRow(const std::vector<ModelRule>& rules, const Game::PieceRow& row);

// Every variant of the five tables, environment by environment in build order.
const std::vector<TableVariant>& TableVariants();
// The resource path the game loads a variant's model by.
std::string VariantModelPath(const std::string& variant);

// Every table variant's load path, by the environment and the kind of the
// rule that takes its row (computed once: claims look their kind up).
using KindPaths = std::map<std::pair<int, std::string>, std::vector<std::string>>;
KindPaths PathsByKind(const PieceModels& models);
// The resource paths of one claim: its named variants and every table
// variant its rule gives it.
std::vector<std::string> ClaimedPaths(const KindPaths& paths, const ModelClaim& claim);

// Every table variant resolves to exactly one claiming piece; false after
// messages. Content without rules has no track models and passes.
bool CheckPieceModels(const PieceModels& models, std::ostream& messages);
} // namespace tables
