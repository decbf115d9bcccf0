#pragma once

// How the game-centre records read one member of a native answer. Texts take
// only strings (null otherwise); flags need a JSON boolean; numbers read
// the value's text (a number's 15-digit general form, a string as it is)
// in the field's type. Anything else raises, which abandons the whole
// message.

#include "platform/brisol/DateTime.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"

#include <cstdint>

namespace Game::GameCenterFields
{
using ScriptLibs::PluginJsonObject;
using ScriptLibs::PluginJsonValue;

bool Has(const brisol::Ref<PluginJsonObject>& object, const char* key);
PluginJsonValue Get(const brisol::Ref<PluginJsonObject>& object, const char* key);

brisol::Ref<brisol::String> Text(const PluginJsonValue& value);
// InvalidCastException unless the value is a boolean.
bool Flag(const PluginJsonValue& value);
// Optional white space around an optional sign and decimal digits;
// FormatException for anything else, OverflowException beyond the type.
int64_t Int64(const PluginJsonValue& value);
int32_t Int32(const PluginJsonValue& value);
float Float(const PluginJsonValue& value);
// 1970-01-01 00:00:00 UTC plus the value in seconds, to the nearest tick
// (a tie to the even one).
brisol::DateTime Date(const PluginJsonValue& value);
} // namespace Game::GameCenterFields
