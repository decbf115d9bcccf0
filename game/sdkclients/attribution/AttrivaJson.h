#pragma once

// The attribution client's small helpers over the runtime's JSON reader and
// writer: texts, boxed values, dictionary look-ups, and one value's text
// form, as the client compares and sends them.

#include "platform/brisol/Json.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game::AttrivaJson
{
using brisol::Ref;
using Data = brisol::JsonDictionary;

Ref<brisol::String> Text(const char* text);
Ref<brisol::String> Text(const std::string& text);
std::string Utf8(const Ref<brisol::String>& text);
bool IsEmpty(const Ref<brisol::String>& text);

Ref<Data> NewData();
Ref<brisol::Object> Boxed(bool value);
Ref<brisol::Object> Boxed(int32_t value);
Ref<brisol::Object> Boxed(uint32_t value);
Ref<brisol::Object> Boxed(float value);
Ref<brisol::Object> Boxed(double value);

// Sets or replaces the entry.
void Put(const Ref<Data>& data, const char* key, Ref<brisol::Object> value);
void Put(const Ref<Data>& data, const char* key, const Ref<brisol::String>& value);
bool Has(const Ref<Data>& data, const char* key);
// The entry, or null when there is none.
Ref<brisol::Object> Get(const Ref<Data>& data, const char* key);

// The JSON object of the text: FormatException for malformed text or a
// value of another kind.
Ref<Data> ReadObject(const Ref<brisol::String>& text);
// The JSON text, or null when the value has no JSON form.
Ref<brisol::String> Write(const Ref<brisol::Object>& value);

// A value as text: a text itself, "true"/"false", numbers in their JSON form,
// objects and arrays as their JSON text, null as "".
std::string ValueText(const Ref<brisol::Object>& value);
// The whole number a value's text spells, if it spells one.
std::optional<int64_t> IntegerOf(const Ref<brisol::Object>& value);
// A boolean value or the text "true"/"false" in any case.
std::optional<bool> BooleanOf(const Ref<brisol::Object>& value);
// The texts of a JSON array that holds only texts; nothing otherwise.
std::optional<std::vector<Ref<brisol::String>>> TextsOf(const Ref<brisol::Object>& value);
// The value as a dictionary, or null.
Ref<Data> ObjectOf(const Ref<brisol::Object>& value);
} // namespace Game::AttrivaJson
