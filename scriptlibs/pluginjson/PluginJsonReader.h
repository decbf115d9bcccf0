#pragma once

// The codec's reading half: one pass over the text's UTF-16 units. A broken
// part anywhere stops the whole read, so a caller never gets a tree with
// holes where the text was wrong; the stop position is kept for the log.

#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <cstdint>
#include <string>

namespace ScriptLibs
{

class PluginJsonCodec::Reader
{
public:
    // The text must outlive the reader.
    Reader(const char16_t* chars, int32_t length);

    // The first value; `succeeded` false with null when the read stopped.
    PluginJsonValue Read(bool& succeeded);
    int32_t GetPosition() const { return m_Position; }

private:
    // Thrown from any depth to the read's start when the text breaks.
    struct Stopped
    {
    };

    // Counts open objects and arrays; past the limit the read stops.
    class DepthScope
    {
    public:
        explicit DepthScope(Reader& reader);
        ~DepthScope();
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        Reader& m_Reader;
    };

    [[noreturn]] void Fail();
    void SkipWhitespace();
    int32_t LastIndexOfNumber(int32_t start) const;
    bool Matches(const char16_t* keyword, int32_t length) const;
    PluginJsonToken NextToken();
    PluginJsonToken LookAhead();

    PluginJsonValue ParseValue();
    PluginJsonValue ParseObject();
    PluginJsonValue ParseArray();
    brisol::Ref<brisol::String> ParseString();
    PluginJsonValue ParseNumber();
    uint32_t ParseHexUnit(int32_t start) const;
    void AppendEscapedUnit(std::u16string& text);

    const char16_t* m_Chars;
    int32_t m_Length;
    int32_t m_Position = 0;
    int32_t m_Depth = 0;
};

} // namespace ScriptLibs
