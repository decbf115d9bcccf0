#pragma once
// Cuts HTML text into the tokens a page's element tree is built from: start
// tags with their attributes, end tags, and the text of the raw-text elements
// (script, style, textarea, title), whose bodies are not markup. Ordinary
// text, comments, doctypes and processing instructions are passed over, since
// no page here is laid out or read as text. Tag and attribute names come in
// lower case; attribute values with their character references decoded. A tag
// that the text ends inside is dropped, as browsers drop it.
//
// The scan is one pass over the text with no recursion, so any nesting depth
// costs only the tokens it makes.

#include <string>
#include <string_view>
#include <vector>

namespace webview
{
struct HtmlAttribute
{
    std::string name;
    std::string value;
};

class HtmlTokenSink
{
public:
    virtual ~HtmlTokenSink() = default;
    virtual void StartTag(std::string name, std::vector<HtmlAttribute> attributes) = 0;
    virtual void EndTag(const std::string& name) = 0;
    // The body of the raw-text element whose start tag came last.
    virtual void RawText(std::string_view text) = 0;
};

void TokenizeHtml(std::string_view html, HtmlTokenSink& sink);

// "&amp;", "&#233;", "&#x41;" and the other common references become their
// characters (UTF-8); an unknown or unfinished reference stays as written.
std::string DecodeCharacterReferences(std::string_view text);
} // namespace webview
