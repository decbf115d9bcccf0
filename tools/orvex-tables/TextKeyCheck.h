#pragma once

// The text keys the game shows, gathered where they are named: a prefab's key
// fields (".objects" descriptions, and ".pieces" templates with each piece's
// parameters filled in), a table's text columns and the game's code lists
// (game/common/ShownKeys.h). Each must have a text in every language table,
// and no table may give a key an empty text. Messages are "file:line: text".

#include <ostream>
#include <string>
#include <vector>

namespace tables
{
struct NamedKey
{
    std::string key;
    std::string where; // "file:line"
};

// The keys the content's prefab descriptions and text columns name, in file
// and line order.
std::vector<NamedKey> ContentTextKeys(const std::string& contentDirectory);
// The keys the game's code lists.
std::vector<NamedKey> CodeTextKeys();

// Every key named has a text in every .lang table of the folder, and no
// table's line gives a key an empty text; false after messages.
bool CheckTextKeys(const std::vector<NamedKey>& keys, const std::string& languageFolder, std::ostream& messages);
} // namespace tables
