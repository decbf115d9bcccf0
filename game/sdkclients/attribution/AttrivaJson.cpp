/*
 * Turns native texts, numbers and flags into the runtime's objects and back, so that JSON
 * dictionaries can be built and read. Text and Boxed make the objects, Put files them under a key
 * and Write gives the JSON text; the other way, ReadObject parses a text and Has and Get look
 * entries up. IntegerOf and BooleanOf rest on ValueText, so a number or flag sent as a JSON text
 * reads like a real one. Nothing here keeps state. Has and Get accept a null dictionary, while Put
 * needs a real one.
 */
#include "game/sdkclients/attribution/AttrivaJson.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <charconv>

namespace Game::AttrivaJson
{
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

bool IsEmpty(const Ref<brisol::String>& text)
{
    return brisol::IsNullOrEmpty(text.Get());
}

Ref<Data> NewData()
{
    return brisol::New<Data>();
}

Ref<brisol::Object> Boxed(bool value)
{
    return brisol::Box<bool>(value);
}
Ref<brisol::Object> Boxed(int32_t value)
{
    return brisol::Box<int32_t>(value);
}
Ref<brisol::Object> Boxed(uint32_t value)
{
    return brisol::Box<uint32_t>(value);
}
Ref<brisol::Object> Boxed(float value)
{
    return brisol::Box<float>(value);
}
Ref<brisol::Object> Boxed(double value)
{
    return brisol::Box<double>(value);
}

void Put(const Ref<Data>& data, const char* key, Ref<brisol::Object> value)
{
    data->set_Item(Text(key), std::move(value));
}

// A null text is stored as a null entry, so the key is present afterwards and Has answers true.
void Put(const Ref<Data>& data, const char* key, const Ref<brisol::String>& value)
{
    data->set_Item(Text(key), Ref<brisol::Object>(value.Get()));
}

bool Has(const Ref<Data>& data, const char* key)
{
    return !data.IsNull() && data->ContainsKey(Text(key));
}

Ref<brisol::Object> Get(const Ref<Data>& data, const char* key)
{
    // Stays null when the key is missing, so an absent entry and a JSON null look alike here; Has
    // tells them apart.
    Ref<brisol::Object> value;
    if (!data.IsNull())
        data->TryGetValue(Text(key), value);
    return value;
}

Ref<Data> ReadObject(const Ref<brisol::String>& text)
{
    const Ref<Data> object = ObjectOf(brisol::JsonReader::Parse(text.Get()));
    if (object.IsNull())
        brisol::Raise<brisol::FormatException>("the JSON text is no object");
    return object;
}

Ref<brisol::String> Write(const Ref<brisol::Object>& value)
{
    return brisol::JsonWriter::Write(value);
}

std::string ValueText(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        return std::string();
    // Texts are taken before Write, which would put them in quotes: abc comes out as abc, not as
    // "abc".
    if (value->GetClass() == brisol::ClassOf<brisol::String>())
        return Utf8(Ref<brisol::String>(static_cast<brisol::String*>(value.Get())));
    if (const bool* flag = brisol::Unbox<bool>(value.Get()))
        return *flag ? "true" : "false";
    return Utf8(Write(value));
}

std::optional<int64_t> IntegerOf(const Ref<brisol::Object>& value)
{
    const std::string text = ValueText(value);
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "42" gives 42, while "42.5" stops at the point and
    // gives nothing. A leading space or plus sign and a value beyond 64 bits give nothing too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<bool> BooleanOf(const Ref<brisol::Object>& value)
{
    if (const bool* flag = value.IsNull() ? nullptr : brisol::Unbox<bool>(value.Get()))
        return *flag;
    std::string text = ValueText(value);
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<std::vector<Ref<brisol::String>>> TextsOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::JsonList>())
        return std::nullopt;
    std::vector<Ref<brisol::String>> texts;
    for (const Ref<brisol::Object>& element : *static_cast<brisol::JsonList*>(value.Get()))
    {
        // One element of another kind discards the whole list. An empty array still gives an empty
        // vector, which differs from nothing.
        if (element.IsNull() || element->GetClass() != brisol::ClassOf<brisol::String>())
            return std::nullopt;
        texts.emplace_back(static_cast<brisol::String*>(element.Get()));
    }
    return texts;
}

Ref<Data> ObjectOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<Data>())
        return nullptr;
    return Ref<Data>(static_cast<Data*>(value.Get()));
}
} // namespace Game::AttrivaJson
