/*
 * Writes the dump as indented lines. Besides the stream, the depth is the only state: a begin
 * prints its heading at the current depth and then goes one deeper, while an end steps back and
 * prints nothing. A begin without its end would therefore shift all the lines after it.
 */
#include "DumpWriter.h"

#include <cstdio>

namespace
{
// Indented lines: "key: value", nested members two spaces deeper, list
// elements marked with "-".
class TextDumpWriter : public DumpWriter
{
public:
    explicit TextDumpWriter(FILE* out) : m_Out(out) {}

    void BeginObject(const char* key) override { Open(key); }
    void EndObject() override { --m_Depth; }
    void BeginList(const char* key) override { Open(key); }
    void EndList() override { --m_Depth; }
    void Number(const char* key, const std::string& digits) override { Line(key, digits); }
    void Text(const char* key, const std::string& text) override { Line(key, Quote(text)); }

    void FieldValue(const std::string& name, const std::string& type, const std::string& value,
                    bool quoted) override
    {
        Indent();
        // The conditional makes a temporary string that lives until the call is over, so its
        // c_str() stays valid for the print.
        std::fprintf(m_Out, "%s (%s) = %s\n", name.c_str(), type.c_str(),
                     (quoted ? Quote(value) : value).c_str());
    }
    void FieldReference(const std::string& name, const std::string& type, int32_t fileID,
                        int64_t pathID) override
    {
        Indent();
        std::fprintf(m_Out, "%s (%s) = (file %d, path %lld)\n", name.c_str(), type.c_str(), fileID,
                     static_cast<long long>(pathID));
    }
    void BeginField(const std::string& name, const std::string& type, int64_t count) override
    {
        Indent();
        // Zero is a real count and prints "[0]"; a negative one marks a structure and prints no
        // count.
        if (count >= 0)
            std::fprintf(m_Out, "%s (%s) [%lld]\n", name.c_str(), type.c_str(),
                         static_cast<long long>(count));
        else
            std::fprintf(m_Out, "%s (%s)\n", name.c_str(), type.c_str());
        ++m_Depth;
    }
    void EndField() override { --m_Depth; }
    void Finish() override { std::fflush(m_Out); }

private:
    void Indent()
    {
        for (int i = 0; i < m_Depth; ++i)
            std::fputs("  ", m_Out);
    }
    void Open(const char* key)
    {
        Indent();
        // A null key is an element of a list, which gets "-" in place of a heading.
        std::fprintf(m_Out, "%s\n", key != nullptr ? (std::string(key) + ":").c_str() : "-");
        ++m_Depth;
    }
    void Line(const char* key, const std::string& value)
    {
        Indent();
        if (key != nullptr)
            std::fprintf(m_Out, "%s: %s\n", key, value.c_str());
        else
            std::fprintf(m_Out, "- %s\n", value.c_str());
    }
    // Printable ASCII stays; everything else is escaped, so every line stays one line.
    static std::string Quote(const std::string& text)
    {
        std::string quoted = "\"";
        // Read as unsigned: as a signed char the byte c3 would be negative and reach the format as
        // ffffffc3 instead of c3.
        for (unsigned char c : text)
        {
            // Escaping the backslash too keeps a stored backslash apart from the start of an
            // escape.
            if (c == '"' || c == '\\')
                quoted += std::string("\\") + static_cast<char>(c);
            else if (c >= 0x20 && c < 0x7F)
                quoted += static_cast<char>(c);
            else
            {
                char escape[8];
                std::snprintf(escape, sizeof(escape), "\\x%02x", c);
                quoted += escape;
            }
        }
        return quoted + "\"";
    }

    FILE* m_Out;
    int m_Depth = 0;
};
} // namespace

std::unique_ptr<DumpWriter> MakeTextDumpWriter(FILE* out)
{
    return std::make_unique<TextDumpWriter>(out);
}
