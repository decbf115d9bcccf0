#pragma once

// The JSON reader and writer plugin bridges share. Native halves report
// results as JSON text and some requests hand their parameters over as JSON;
// the codec also remembers where the last read broke, for the log.
//
// Reading is lenient where native halves are sloppy (commas between members
// are optional, keywords need no delimiter, text after the first value is
// ignored) but strict about structure: any broken part, however deeply
// nested, fails the whole read and the error index says where it stopped.

#include "scriptlibs/pluginjson/PluginJsonValue.h"

#include <cstdint>
#include <string>

namespace ScriptLibs
{

// Deeper nesting fails a read: a reader following any depth of a text from
// outside would run out of stack. The writer refuses the same depth, so
// everything it writes reads back.
constexpr int32_t kPluginJsonMaxDepth = 512;

class PluginJsonCodec
{
public:
    // The first value of the text. Null for a null text (the error state is
    // then left as it was), a failed read, or the literal null. A number that
    // is not one raises FormatException, as does a "\u" escape of other than
    // hexadecimal digits; a "\u" escape of a lone surrogate half raises
    // ArgumentOutOfRangeException. A raised error leaves the error index as
    // it was.
    static PluginJsonValue Deserialize(const brisol::Ref<brisol::String>& text);
    // Null when the value, or anything inside it, is of a kind the writer
    // cannot write, is a number that is not finite, or nests deeper than the
    // reader follows; never partial text.
    static brisol::Ref<brisol::String> Serialize(const PluginJsonValue& value);
    static brisol::Ref<brisol::String> ToJson(const PluginJsonValue& value);

    // Deserialize, kept only when the text reads as that kind.
    static brisol::Ref<PluginJsonObject> DictionaryFromJson(const brisol::Ref<brisol::String>& text);
    static brisol::Ref<PluginJsonArray> ListFromJson(const brisol::Ref<brisol::String>& text);

    static bool LastDecodeSucceeded();
    // -1 after a read that succeeded, else the position it stopped at.
    static int32_t LastErrorIndex();
    // Up to five characters before the error index and fifteen after it; empty
    // after a success or for an empty text.
    static brisol::Ref<brisol::String> LastErrorSnippet();

    // Writes an object or an array; writes nothing and answers false for any
    // other value or for one that cannot be written whole.
    static bool WriteObjectOrArray(const PluginJsonValue& value, std::u16string& builder);

    class Reader;
    class Writer;
};

// Decoded values to the debug log, for looking at a native half's answer.
class PluginJsonDump
{
public:
    // An array or an object is dumped; anything else logs a notice.
    static void LogValue(const PluginJsonValue& value);
    // Every element must be an object (InvalidCastException otherwise).
    static void LogArray(const brisol::Ref<PluginJsonArray>& array);
    static void LogObject(const brisol::Ref<PluginJsonObject>& object);
};

} // namespace ScriptLibs
