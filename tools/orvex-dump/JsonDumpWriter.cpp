/*
 * Writes the dump as JSON straight to the stream, holding nothing back, so calls must come in
 * document order and each begin needs its end. The outer object is opened on construction and
 * closed by Finish, which therefore comes last. Commas come from a stack of flags, one for each
 * open bracket, telling whether the next item there is the first.
 */
#include "DumpWriter.h"

#include <cstdio>

namespace
{
// One JSON document. Stored fields become objects {"name", "type", ...}:
// "value" for plain values, "fileID" and "pathID" for references, "fields"
// for structures and "count" with "elements" for arrays.
class JsonDumpWriter : public DumpWriter
{
public:
    explicit JsonDumpWriter(FILE* out) : m_Out(out)
    {
        std::fputc('{', m_Out);
        m_First.push_back(true);
    }

    void BeginObject(const char* key) override { Open(key, '{'); }
    void EndObject() override { Close('}'); }
    void BeginList(const char* key) override { Open(key, '['); }
    void EndList() override { Close(']'); }
    // The digits go out as they are, so they must already be a JSON literal. FieldPrinter sends
    // true and false this way too, and marks hex and non-finite numbers as quoted.
    void Number(const char* key, const std::string& digits) override
    {
        Key(key);
        std::fputs(digits.c_str(), m_Out);
    }
    void Text(const char* key, const std::string& text) override
    {
        Key(key);
        String(text);
    }

    void FieldValue(const std::string& name, const std::string& type, const std::string& value,
                    bool quoted) override
    {
        BeginFieldObject(name, type);
        if (quoted)
            Text("value", value);
        else
            Number("value", value);
        EndObject();
    }
    void FieldReference(const std::string& name, const std::string& type, int32_t fileID,
                        int64_t pathID) override
    {
        BeginFieldObject(name, type);
        Number("fileID", Digits(fileID));
        Number("pathID", Digits(pathID));
        EndObject();
    }
    void BeginField(const std::string& name, const std::string& type, int64_t count) override
    {
        BeginFieldObject(name, type);
        // A count of zero is still an array and gets an empty "elements"; only a negative count
        // means a structure.
        if (count >= 0)
        {
            Number("count", Digits(count));
            BeginList("elements");
        }
        else
            BeginList("fields");
    }
    void EndField() override
    {
        EndList();
        EndObject();
    }
    void Finish() override
    {
        std::fputs("}\n", m_Out);
        std::fflush(m_Out);
    }

private:
    void BeginFieldObject(const std::string& name, const std::string& type)
    {
        BeginObject(nullptr);
        Text("name", name);
        Text("type", type);
    }
    // A null key is for an item of a list, which takes a comma but no name.
    void Key(const char* key)
    {
        if (!m_First.back())
            std::fputc(',', m_Out);
        m_First.back() = false;
        if (key != nullptr)
        {
            String(key);
            std::fputc(':', m_Out);
        }
    }
    void Open(const char* key, char bracket)
    {
        // The comma belongs to the enclosing level, so Key runs before the new level's flag is
        // pushed.
        Key(key);
        std::fputc(bracket, m_Out);
        m_First.push_back(true);
    }
    void Close(char bracket)
    {
        m_First.pop_back();
        std::fputc(bracket, m_Out);
    }
    // Valid UTF-8 passes; stray bytes become U+FFFD so the document stays valid.
    void String(const std::string& text)
    {
        std::fputc('"', m_Out);
        for (size_t i = 0; i < text.size();)
        {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const size_t length = Utf8SequenceLength(text, i);
            if (c == '"' || c == '\\')
                std::fprintf(m_Out, "\\%c", c);
            else if (c < 0x20)
                std::fprintf(m_Out, "\\u%04x", c);
            else if (length == 0)
                std::fputs("\\ufffd", m_Out);
            else
                std::fwrite(text.data() + i, 1, length, m_Out);
            // Only the stray byte itself is skipped and the next one is tried afresh: e2 82 41
            // gives two replacements and then A.
            i += length == 0 ? 1 : length;
        }
        std::fputc('"', m_Out);
    }
    // The length of a well-formed sequence at `at`, or 0.
    static size_t Utf8SequenceLength(const std::string& text, size_t at)
    {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80)
            return 1;
        size_t length;
        uint32_t codePoint;
        if ((c & 0xE0) == 0xC0)
            length = 2, codePoint = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            length = 3, codePoint = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            length = 4, codePoint = c & 0x07;
        else
            return 0;
        if (at + length > text.size())
            return 0;
        for (size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80)
                return 0;
            // Each continuation byte adds six bits: c3 a9 starts as 3 and becomes 0xe9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, which refuses overlong forms: c0 80
        // would decode to 0, below 0x80. Lead bytes f5 to f7 pass the masks above and are stopped
        // by the 0x10FFFF limit.
        static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return 0;
        return length;
    }

    FILE* m_Out;
    std::vector<bool> m_First;
};
} // namespace

std::unique_ptr<DumpWriter> MakeJsonDumpWriter(FILE* out)
{
    return std::make_unique<JsonDumpWriter>(out);
}
