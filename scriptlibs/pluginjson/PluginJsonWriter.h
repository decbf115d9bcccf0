#pragma once

// The codec's writing half: appends to one builder and answers false at the
// first value it cannot write; the caller then drops the builder's text.

#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <cstdint>
#include <string>

namespace ScriptLibs
{

class PluginJsonCodec::Writer
{
public:
    explicit Writer(std::u16string& builder) : m_Builder(builder) {}

    bool WriteValue(brisol::Object* value);
    bool WriteObject(PluginJsonObject* object);
    bool WriteArray(brisol::Object* list);

private:
    bool WriteFixedArray(brisol::Array* array);
    template <typename T>
    bool WriteListOf(brisol::Object* list, bool& written);
    bool WriteStringDictionary(brisol::Object* dictionary);
    void WriteString(const char16_t* units, int32_t count);
    void WriteString(const brisol::String* text);
    bool WriteNumber(double number);
    // False past the reader's depth: such a text would never read back, and a
    // list that holds itself would never end.
    bool Enter();

    std::u16string& m_Builder;
    int32_t m_Depth = 0;
};

} // namespace ScriptLibs
