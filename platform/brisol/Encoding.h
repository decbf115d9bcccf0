#pragma once

// System.Text.Encoding, as far as web scripts use it: UTF-8 and the encodings
// the C library's converters know by name, text to bytes and back.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brisol
{

// The bytes in encoding `from` as encoding `to`; null when no converter has
// either name or the bytes do not convert.
std::optional<std::string> ConvertTextEncoding(const uint8_t* bytes, size_t size, const std::string& from,
                                               const std::string& to);

class Encoding : public Object
{
    BRISOL_CLASS(Encoding, Object)

public:
    static Ref<Encoding> get_UTF8();
    // ArgumentException for a name no converter knows.
    static Ref<Encoding> GetEncoding(Ref<String> name);

    Ref<String> get_WebName();
    // Characters the encoding cannot hold become "?".
    Ref<Array> GetBytes(Ref<String> text);
    // Bytes that do not decode become U+FFFD.
    Ref<String> GetString(Ref<Array> bytes);

    // The converters' name of the encoding ("utf-8" for UTF-8).
    std::string m_Name;
};

} // namespace brisol
