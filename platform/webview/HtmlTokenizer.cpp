/*
 * Moves a cursor through HTML text and reports tags to a sink as it meets them. TokenizeHtml runs
 * a Scanner, whose Run finds the next '<' and picks the reader for what follows; each reader
 * leaves the cursor after what it consumed, or at the end of the text when a construct is
 * unfinished, which stops the scan. Attribute values pass through DecodeCharacterReferences, raw
 * text does not. RawText hands out a view into the caller's text, so a sink must copy what it
 * keeps.
 */
#include "platform/webview/HtmlTokenizer.h"

#include <cctype>
#include <cstdint>

namespace webview
{
namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsRawTextElement(const std::string& name)
{
    return name == "script" || name == "style" || name == "textarea" || name == "title";
}

// Where "</name" starts, letters compared without case; npos when it does not.
size_t FindClosingTag(std::string_view html, size_t from, const std::string& name)
{
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2))
    {
        size_t i = 0;
        while (i < name.size() && at + 2 + i < html.size() && Lower(html[at + 2 + i]) == name[i])
            ++i;
        if (i == name.size())
            return at;
    }
    return std::string_view::npos;
}

// Zero, surrogates and codes above 0x10FFFF become U+FFFD, so the output stays valid UTF-8. The
// lead byte takes the top bits and each later byte six more: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80
// | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads the reference at `at` (which holds '&'); answers its length, 0 when
// it is none this decoder knows.
size_t ReadReference(std::string_view text, size_t at, std::string& out)
{
    static const struct
    {
        std::string_view name;
        char character;
    } named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}, {"nbsp;", ' '}};
    const std::string_view rest = text.substr(at + 1);
    for (const auto& entry : named)
    {
        if (rest.substr(0, entry.name.size()) == entry.name)
        {
            // The no-break space takes two bytes in UTF-8, so the table's single character cannot
            // hold it.
            if (entry.name == "nbsp;")
                out += "\xc2\xa0";
            else
                out += entry.character;
            return entry.name.size() + 1;
        }
    }
    if (rest.empty() || rest[0] != '#')
        return 0;
    const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
    size_t i = hex ? 2 : 1;
    uint32_t code = 0;
    const size_t digitsStart = i;
    // Eight digits, decimal or hexadecimal, fit in 32 bits, so the code cannot overflow. With a
    // ninth digit the ';' test below fails and the reference stays as text.
    for (; i < rest.size() && i < digitsStart + 8; ++i)
    {
        const char c = rest[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (i == digitsStart || i >= rest.size() || rest[i] != ';')
        return 0;
    AppendUtf8(out, code);
    // Counts the '&' and the ';' as well: for "&#233;" the loop stops at i = 4, and the length is
    // 6.
    return i + 2;
}

class Scanner
{
public:
    Scanner(std::string_view html, HtmlTokenSink& sink) : m_Html(html), m_Sink(sink) {}

    // A '<' that opens no known construct, as in "a < b", is stepped over as text, so every turn
    // moves the cursor forward.
    void Run()
    {
        while (m_At < m_Html.size())
        {
            const size_t open = m_Html.find('<', m_At);
            if (open == std::string_view::npos)
                return;
            m_At = open;
            const std::string_view rest = m_Html.substr(open);
            // Must come before the general "<!" case, which would end a comment at the first '>'
            // inside it.
            if (rest.substr(0, 4) == "<!--")
                SkipPast("-->", open + 4);
            else if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?'))
                SkipPast(">", open + 2);
            else if (rest.size() > 2 && rest[1] == '/' && IsLetter(rest[2]))
                ReadEndTag();
            else if (rest.size() > 1 && IsLetter(rest[1]))
                ReadStartTag();
            else
                ++m_At;
        }
    }

private:
    void SkipPast(std::string_view end, size_t from)
    {
        const size_t found = m_Html.find(end, from);
        m_At = found == std::string_view::npos ? m_Html.size() : found + end.size();
    }

    // The name is empty when a stop character comes first; the cursor then stays where it was.
    std::string ReadName(const char* stops)
    {
        std::string name;
        while (m_At < m_Html.size())
        {
            const char c = m_Html[m_At];
            if (IsSpace(c) || std::string_view(stops).find(c) != std::string_view::npos)
                break;
            name += Lower(c);
            ++m_At;
        }
        return name;
    }

    void SkipSpaces()
    {
        while (m_At < m_Html.size() && IsSpace(m_Html[m_At]))
            ++m_At;
    }

    void ReadEndTag()
    {
        m_At += 2;
        const std::string name = ReadName("/>");
        // Anything between the name and '>' is ignored, so "</DIV x>" reports "div".
        const size_t close = m_Html.find('>', m_At);
        if (close == std::string_view::npos)
        {
            m_At = m_Html.size();
            return;
        }
        m_At = close + 1;
        m_Sink.EndTag(name);
    }

    // False when the text ended inside the value.
    bool ReadValue(std::string& value)
    {
        SkipSpaces();
        if (m_At >= m_Html.size())
            return false;
        const char quote = m_Html[m_At];
        if (quote == '"' || quote == '\'')
        {
            // The closing quote is sought before decoding, so "&quot;" does not end the value, and
            // a '>' inside quotes does not end the tag.
            const size_t end = m_Html.find(quote, m_At + 1);
            if (end == std::string_view::npos)
                return false;
            value = DecodeCharacterReferences(m_Html.substr(m_At + 1, end - m_At - 1));
            m_At = end + 1;
            return true;
        }
        // A '/' belongs to an unquoted value, so href=/a/b is read whole. Reaching the end of the
        // text still answers true here; ReadStartTag then finds no '>' and drops the tag.
        const size_t start = m_At;
        while (m_At < m_Html.size() && !IsSpace(m_Html[m_At]) && m_Html[m_At] != '>')
            ++m_At;
        value = DecodeCharacterReferences(m_Html.substr(start, m_At - start));
        return true;
    }

    void ReadStartTag()
    {
        ++m_At;
        std::string name = ReadName("/>");
        std::vector<HtmlAttribute> attributes;
        for (;;)
        {
            while (m_At < m_Html.size() && (IsSpace(m_Html[m_At]) || m_Html[m_At] == '/'))
                ++m_At;
            if (m_At >= m_Html.size())
                return;
            if (m_Html[m_At] == '>')
                break;
            HtmlAttribute attribute;
            attribute.name = ReadName("/>=");
            // Only '=' can stand here, since spaces, '/' and '>' were dealt with above. Taking it
            // as the name moves the cursor on; otherwise the loop would never end.
            if (attribute.name.empty())
                attribute.name = Lower(m_Html[m_At++]);
            SkipSpaces();
            if (m_At < m_Html.size() && m_Html[m_At] == '=')
            {
                ++m_At;
                if (!ReadValue(attribute.value))
                {
                    m_At = m_Html.size();
                    return;
                }
            }
            // A repeated name is kept too: lookups take the first, as browsers keep only it.
            attributes.push_back(std::move(attribute));
        }
        ++m_At;
        const bool rawText = IsRawTextElement(name);
        // The name is copied, not moved, because FindClosingTag still needs it.
        m_Sink.StartTag(name, std::move(attributes));
        if (!rawText)
            return;
        const size_t close = FindClosingTag(m_Html, m_At, name);
        // Without a closing tag the rest of the text is the body, and no EndTag follows.
        const size_t end = close == std::string_view::npos ? m_Html.size() : close;
        m_Sink.RawText(m_Html.substr(m_At, end - m_At));
        // The cursor stops at the "</", so Run reads the closing tag as usual and EndTag comes
        // after RawText.
        m_At = end;
    }

    std::string_view m_Html;
    HtmlTokenSink& m_Sink;
    size_t m_At = 0;
};
} // namespace

void TokenizeHtml(std::string_view html, HtmlTokenSink& sink)
{
    Scanner(html, sink).Run();
}

// Decodes in one pass and never rereads its output, so "&amp;lt;" becomes "&lt;" and not "<". The
// reserved size is enough, since a decoded reference is shorter than its source.
std::string DecodeCharacterReferences(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (text[at] == '&')
        {
            const size_t length = ReadReference(text, at, out);
            if (length > 0)
            {
                // One less than the length, because the loop's own increment adds the last step.
                at += length - 1;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}
} // namespace webview
