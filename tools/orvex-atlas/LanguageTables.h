#pragma once

// The characters a font group's language tables show: every character of
// their texts (what follows a line's first "="), each with the table and the
// line it first appears on, so that one no typeface has is reported where a
// translator finds it. Which tables belong to a group is the game's own rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace atlas
{

struct TableCharacter
{
    int32_t code = 0;
    std::string file;
    int line = 0;
};

// The name of the group that every language without fonts of its own uses.
inline constexpr char kDefaultGroupName[] = "default";

// The group named "default" or by a language key of the game's groups;
// false with `error` for any other name.
bool FindFontGroup(const std::string& name, size_t& group, std::string& error);

// The characters of the group's tables in `folder` (NAME.lang for each of
// the game's languages in the group), in code order, control characters
// left out. False with `error` as "file:line: text" when a table cannot be
// read or a line is not UTF-8.
bool CollectGroupCharacters(const std::string& folder, size_t group, std::vector<TableCharacter>& characters,
                            std::string& error);

} // namespace atlas
