#pragma once

// Game tables as content ships them: a JSON list of row objects, each row with
// an integer "id", its number columns within the game's ranges, its member
// columns naming members, its resource columns naming resources the content
// holds. Messages are "file:line: text", rows by index and id.

#include <nlohmann/json.hpp>

#include <ostream>
#include <set>
#include <string>

namespace tables
{
// The resource paths the content's descriptions mark ("resource \"PATH\"").
std::set<std::string> ContentResources(const std::string& contentDirectory);

// Every path of the game's fixed resources (game/common/FixedResources.h)
// among the content's, compared regardless of case; false after messages.
bool CheckFixedResources(const std::string& contentDirectory, const std::set<std::string>& resources,
                         std::ostream& messages);

// The rows of a table text, or null after messages.
bool CheckTable(const std::string& path, const std::string& text, const std::set<std::string>* resources,
                nlohmann::ordered_json& rows, std::ostream& messages);
// A plain JSON text: it parses.
bool CheckJson(const std::string& path, const std::string& text, std::ostream& messages);

// The rows in the game's digest envelope, as the game's codec writes it.
std::string WrapRows(const nlohmann::ordered_json& rows);

// Every .table and .json file below the content folder, the fixed resources,
// the text keys the content and the game's code name (TextKeyCheck.h), and
// every variant of
// the game's piece tables shown by a piece model (PieceModelRules.h); false
// after messages.
bool CheckContent(const std::string& contentDirectory, std::ostream& messages);
} // namespace tables
