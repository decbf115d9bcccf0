#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptlibs/pluginjson/PluginJsonReader.h"
#include "scriptlibs/pluginjson/PluginJsonWriter.h"

#include <algorithm>

namespace ScriptLibs
{
namespace
{
using brisol::Ref;

// What the writer's builder holds before it grows: most bridge parameters fit.
constexpr size_t kBuilderCapacity = 2000;
constexpr int32_t kSnippetBefore = 5;
constexpr int32_t kSnippetAfter = 15;

brisol::ClassStatic<Ref<brisol::String>> s_LastDecodedText(+[]() { return brisol::NewStringFromUTF8(""); });
brisol::ClassStatic<int32_t> s_LastErrorIndex(-1);
} // namespace

PluginJsonValue PluginJsonCodec::Deserialize(const Ref<brisol::String>& text)
{
    s_LastDecodedText = text;
    if (text.IsNull())
        return nullptr;
    // The reader walks the text's own units; the reference keeps them alive.
    Ref<brisol::String> held = text;
    Reader reader(held->GetChars(), held->GetLength());
    bool succeeded = false;
    PluginJsonValue value = reader.Read(succeeded);
    s_LastErrorIndex = succeeded ? -1 : reader.GetPosition();
    return value;
}

Ref<brisol::String> PluginJsonCodec::Serialize(const PluginJsonValue& value)
{
    std::u16string builder;
    builder.reserve(kBuilderCapacity);
    Writer writer(builder);
    if (!writer.WriteValue(value.Get()))
        return nullptr;
    return brisol::NewString(builder);
}

Ref<brisol::String> PluginJsonCodec::ToJson(const PluginJsonValue& value)
{
    return Serialize(value);
}

Ref<PluginJsonObject> PluginJsonCodec::DictionaryFromJson(const Ref<brisol::String>& text)
{
    return AsPluginJsonObject(Deserialize(text));
}

Ref<PluginJsonArray> PluginJsonCodec::ListFromJson(const Ref<brisol::String>& text)
{
    return AsPluginJsonArray(Deserialize(text));
}

bool PluginJsonCodec::LastDecodeSucceeded()
{
    return *s_LastErrorIndex == -1;
}

int32_t PluginJsonCodec::LastErrorIndex()
{
    return *s_LastErrorIndex;
}

Ref<brisol::String> PluginJsonCodec::LastErrorSnippet()
{
    const Ref<brisol::String>& text = *s_LastDecodedText;
    if (*s_LastErrorIndex == -1 || text.IsNull() || text->GetLength() == 0)
        return brisol::NewStringFromUTF8("");
    const int32_t first = std::max(0, *s_LastErrorIndex - kSnippetBefore);
    const int32_t last = std::min(text->GetLength() - 1, *s_LastErrorIndex + kSnippetAfter);
    if (first > last)
        return brisol::NewStringFromUTF8("");
    return brisol::Substring(text.Get(), first, last - first + 1);
}

bool PluginJsonCodec::WriteObjectOrArray(const PluginJsonValue& value, std::u16string& builder)
{
    if (value.IsNull())
        return false;
    const size_t start = builder.size();
    Writer writer(builder);
    const Ref<PluginJsonObject> object = AsPluginJsonObject(value);
    const bool written = object ? writer.WriteObject(object.Get()) : writer.WriteArray(value.Get());
    if (!written)
        builder.resize(start);
    return written;
}

} // namespace ScriptLibs
