#pragma once

// Texts of the developer console: its switch, captions, messages and the
// words its commands accept. The console is off in shipped content; a
// developer switches it on in the local configuration file.

namespace Game::DebugConsoleNames
{
// The configuration switch the console's host reads (default off).
inline constexpr char kSwitchKey[] = "debug.console";

// Captions.
inline constexpr char16_t kOpenCaption[] = u"Console";
inline constexpr char16_t kCloseCaption[] = u"Close";
inline constexpr char16_t kClearCaption[] = u"Clear";
inline constexpr char16_t kRunCaption[] = u"Run";

// What Execute writes.
inline constexpr char16_t kEmptyCommand[] = u"Type a command, then Run. \"commands\" lists them.";
inline constexpr char16_t kErrorSuffix[] = u"\n(the command failed)";

// The commands' messages.
inline constexpr char16_t kCommandsHeader[] = u"Commands: ";
inline constexpr char16_t kSetBoolUsage[] = u"Usage: setbool key true|false";
inline constexpr char16_t kSetIntUsage[] = u"Usage: setint key number";
inline constexpr char16_t kSetFloatUsage[] = u"Usage: setfloat key number";
inline constexpr char16_t kTimeScaleUsage[] = u"Usage: timescale number";
inline constexpr char16_t kLightUsage[] = u"Usage: light on|off";
inline constexpr char16_t kBadBoolPrefix[] = u"Not a boolean: ";
inline constexpr char16_t kBadBoolSuffix[] = u" (use true or false)";
inline constexpr char16_t kBadNumberPrefix[] = u"Not a number: ";
inline constexpr char16_t kIntSuffix[] = u" (a whole number is needed)";
inline constexpr char16_t kFloatSuffix[] = u" (a decimal number is needed)";
inline constexpr char16_t kBadTimeScalePrefix[] = u"Not a time scale: ";
inline constexpr char16_t kBadTimeScaleSuffix[] = u" (a decimal number is needed)";
inline constexpr char16_t kSetConfirmation[] = u"Set ";
inline constexpr char16_t kSetSeparator[] = u" = ";
inline constexpr char16_t kUnloadDone[] = u"Unused assets unloaded";
inline constexpr char16_t kLightNotFound[] = u"There is no debug light";

// The words commands accept.
inline constexpr char16_t kTrueWord[] = u"true";
inline constexpr char16_t kFalseWord[] = u"false";
inline constexpr char16_t kOnWord[] = u"on";
inline constexpr char16_t kOffWord[] = u"off";

// The debug light and the two lines SetLight runs.
inline constexpr char kLightObjectName[] = "DebugConsoleLight";
inline constexpr char16_t kLightOnLine[] = u"light on";
inline constexpr char16_t kLightOffLine[] = u"light off";

// The configuration layer the set commands write: the console's own, above
// every file.
inline constexpr int kConsoleLayer = 5;
} // namespace Game::DebugConsoleNames
