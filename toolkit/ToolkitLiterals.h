#pragma once

// Texts the toolkit names by role (object names, separators, log texts). Game
// code, tests and the content tools read them from here, so each text is the
// same wherever it is used.

namespace Toolkit::Literals
{

// Between the groups of eight digits of UIMath::BinaryString.
constexpr const char* kBinarySeparator = " ";
// The game object the update manager creates for itself.
constexpr const char* kUpdateManagerObjectName = "_UIUpdateManager";

// The player-preferences key of the UI sound volume.
constexpr const char* kSoundVolumeKey = "UISoundVolume";
// Around and between the names of UITools::GetHierarchy.
constexpr const char* kHierarchyQuote = "\"";
constexpr const char* kHierarchySeparator = "/";
// A line break stored as the two characters backslash and n, and the real one.
constexpr const char16_t* kLineBreakEscape = u"\\n";
constexpr const char16_t* kLineBreakText = u"\n";

} // namespace Toolkit::Literals
