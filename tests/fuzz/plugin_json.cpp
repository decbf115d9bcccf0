// The plugin bridges' JSON codec and the runtime's JSON reader on arbitrary
// text: reading raises only its named errors, a failed read names a position
// inside the text, and whatever was read and written reads back to the same
// text (the codec's escaped surrogate pairs included).
#include "FuzzEntry.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/Json.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <cstdlib>

namespace
{
using brisol::Ref;
using ScriptLibs::PluginJsonCodec;

bool IsCodecError(const brisol::ScriptException& raised)
{
    const brisol::Class* klass = raised.GetException()->GetClass();
    return klass == brisol::ClassOf<brisol::FormatException>() ||
           klass == brisol::ClassOf<brisol::ArgumentOutOfRangeException>();
}

void CheckCodec(const Ref<brisol::String>& text)
{
    ScriptLibs::PluginJsonValue tree;
    try
    {
        tree = PluginJsonCodec::Deserialize(text);
    }
    catch (const brisol::ScriptException& raised)
    {
        if (!IsCodecError(raised))
            std::abort();
        return;
    }
    if (!PluginJsonCodec::LastDecodeSucceeded())
    {
        const int32_t index = PluginJsonCodec::LastErrorIndex();
        if (index < 0 || index > text->GetLength() || !tree.IsNull() ||
            PluginJsonCodec::LastErrorSnippet()->GetLength() > 21)
            std::abort();
        return;
    }
    const Ref<brisol::String> written = PluginJsonCodec::Serialize(tree);
    if (written.IsNull())
        return;
    const ScriptLibs::PluginJsonValue again = PluginJsonCodec::Deserialize(written);
    if (!PluginJsonCodec::LastDecodeSucceeded() || !brisol::StringEquals(PluginJsonCodec::Serialize(again).Get(), written.Get()))
        std::abort();
}

void CheckRuntimeReader(const Ref<brisol::String>& text)
{
    Ref<brisol::Object> tree;
    try
    {
        tree = brisol::JsonReader::Parse(text.Get());
    }
    catch (const brisol::ScriptException& raised)
    {
        if (raised.GetException()->GetClass() != brisol::ClassOf<brisol::FormatException>())
            std::abort();
        return;
    }
    // Null only for a number beyond the double range, read as an infinity.
    const Ref<brisol::String> written = brisol::JsonWriter::Write(tree);
    if (written.IsNull())
        return;
    const Ref<brisol::String> again = brisol::JsonWriter::Write(brisol::JsonReader::Parse(written.Get()));
    if (!brisol::StringEquals(again.Get(), written.Get()))
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // Room for 100,000 nested brackets, which both readers must refuse
    // without running out of stack.
    if (size > 1 << 17)
        return 0;
    const Ref<brisol::String> text = brisol::NewStringFromUTF8(reinterpret_cast<const char*>(data), size);
    CheckCodec(text);
    CheckRuntimeReader(text);
    return 0;
}
