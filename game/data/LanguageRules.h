#pragma once

// Which of the game's languages a device tag or a name stands for, and the
// codes of a language (the names in game/common/LanguageNames.h).

#include "game/common/LanguageNames.h"

#include <cstddef>
#include <string>

namespace Game
{
inline constexpr size_t kNoLanguage = static_cast<size_t>(-1);

// The row of exactly that name, or kNoLanguage.
size_t FindLanguage(const std::string& name);
// The language a device's preferred-language tag selects: by its first two
// letters (case-sensitive), the Chinese prefix by the whole tag; an unlisted
// prefix, a shorter tag or none gives the default language.
const char* LanguageForDeviceTag(const std::string& tag);
// The code and download code of a language; the default's for a name
// outside the table.
const char* LanguageCodeOf(const std::string& name);
const char* DownloadLanguageCodeOf(const std::string& name);
} // namespace Game
