#pragma once

// The game's language tables as content ships them (content/lang/NAME.lang):
// key = value lines read as the game reads them, with no byte-order mark,
// each table holding every key of the reference table (the default
// language's). Messages are "file:line: text".

#include <map>
#include <ostream>
#include <string>

namespace tables
{
using LanguageTable = std::map<std::string, std::string>;

// The table of a .lang text, or false after a message (a byte-order mark).
bool ReadLanguageTable(const std::string& path, const std::string& text, LanguageTable& table,
                       std::ostream& messages);
// The text asset's bytes of a table: the text as it is, once it reads.
bool ImportLanguageTable(const std::string& path, const std::string& text, std::string& bytes,
                         std::ostream& messages);
// Every .lang file of the folder read, and each checked for the keys of the
// reference table (REFERENCE.lang); false after messages.
bool CheckLanguageFolder(const std::string& folder, const std::string& reference, std::ostream& messages);
} // namespace tables
