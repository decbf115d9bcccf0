/*
 * Builds a flat element array from the tokenizer's events and answers lookups on it. The
 * constructor runs TokenizeHtml with an HtmlTreeBuilder, which appends elements and tracks the
 * open ones; the builder is gone once construction ends. Tag names are interned as numbers, so tag
 * searches compare integers. The searches for a single element share Matching, which needs names
 * in lower case, and its callers see to that.
 */
#include "platform/webview/HtmlDocument.h"

#include <cctype>

namespace webview
{
namespace
{
bool IsVoidElement(const std::string& name)
{
    static const char* const kVoid[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    for (const char* entry : kVoid)
    {
        if (name == entry)
            return true;
    }
    return false;
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Needs two characters, so a lone quote stays as it is, and so does a value whose two ends differ.
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}
} // namespace

// Turns tokens into elements, holding the open elements on an explicit stack.
class HtmlTreeBuilder : public HtmlTokenSink
{
public:
    explicit HtmlTreeBuilder(HtmlDocument& document) : m_Document(document) {}

    void StartTag(std::string name, std::vector<HtmlAttribute> attributes) override
    {
        const uint32_t tag = m_Document.TagId(name);
        const auto element = static_cast<ElementIndex>(m_Document.m_Elements.size());
        m_Document.m_Elements.push_back(
            {tag, m_Open.empty() ? kNoElement : m_Open.back(), std::move(attributes)});
        m_LastStarted = element;
        // A void element gets a parent but is never pushed, so what follows it becomes a sibling,
        // not a child.
        if (IsVoidElement(name))
            return;
        m_Open.push_back(element);
        if (m_OpenCounts.size() <= tag)
            m_OpenCounts.resize(tag + 1, 0);
        ++m_OpenCounts[tag];
    }

    void EndTag(const std::string& name) override
    {
        const auto found = m_Document.m_TagIds.find(name);
        // A nonzero count proves the tag is on the stack, so the loop below needs no test for an
        // empty one. A tag seen only on void elements may have an id past the end of the counts.
        // With html, body, div and p open, "div" pops p, then div, and leaves body innermost.
        if (found == m_Document.m_TagIds.end() || found->second >= m_OpenCounts.size() ||
            m_OpenCounts[found->second] == 0)
            return;
        // Each pop pays for itself: the whole page costs one pass, however deep.
        for (;;)
        {
            const uint32_t tag = m_Document.m_Elements[m_Open.back()].tag;
            m_Open.pop_back();
            --m_OpenCounts[tag];
            if (tag == found->second)
                return;
        }
    }

    void RawText(std::string_view text) override
    {
        // Relies on StartTag having just run for the same element. Bodies of the other raw-text
        // elements are dropped here.
        if (m_LastStarted != kNoElement && m_Document.TagName(m_LastStarted) == "script")
            m_Document.m_Scripts.push_back({m_LastStarted, std::string(text)});
    }

private:
    HtmlDocument& m_Document;
    // Outermost first; the last entry becomes the parent of the next element.
    std::vector<ElementIndex> m_Open;
    // How many entries of m_Open carry each tag id; a push or pop must update both.
    std::vector<uint32_t> m_OpenCounts;
    ElementIndex m_LastStarted = kNoElement;
};

HtmlDocument::HtmlDocument(std::string_view html)
{
    HtmlTreeBuilder builder(*this);
    TokenizeHtml(html, builder);
}

// Ids count up from 0 in order of first appearance, so an id is also the index of its name in
// m_TagNames. For a known name emplace changes nothing and yields the existing id.
uint32_t HtmlDocument::TagId(const std::string& name)
{
    const auto [entry, added] = m_TagIds.emplace(name, static_cast<uint32_t>(m_TagNames.size()));
    if (added)
        m_TagNames.push_back(name);
    return entry->second;
}

const std::string* HtmlDocument::Attribute(ElementIndex element, std::string_view name) const
{
    return AttributeNamed(element, LowerCase(name));
}

// Compares exactly, so the name must already be lower case. The first of repeated names wins. The
// pointer leads into the element's attribute list, and SetAttribute can invalidate it by
// appending.
const std::string* HtmlDocument::AttributeNamed(ElementIndex element, const std::string& lowerName) const
{
    for (const HtmlAttribute& attribute : m_Elements[element].attributes)
    {
        if (attribute.name == lowerName)
            return &attribute.value;
    }
    return nullptr;
}

void HtmlDocument::SetAttribute(ElementIndex element, std::string_view name, std::string value)
{
    const std::string lower = LowerCase(name);
    for (HtmlAttribute& attribute : m_Elements[element].attributes)
    {
        if (attribute.name == lower)
        {
            attribute.value = std::move(value);
            return;
        }
    }
    m_Elements[element].attributes.push_back({lower, std::move(value)});
}

// An empty tag accepts any element, and an empty attribute name skips the attribute test. Values
// are compared with case. A tag name never interned ends the search before the scan.
ElementIndex HtmlDocument::Matching(const std::string& tag, const std::string& attribute,
                                    const std::string& value) const
{
    const auto tagId = m_TagIds.find(tag);
    if (!tag.empty() && tagId == m_TagIds.end())
        return kNoElement;
    for (size_t i = 0; i < m_Elements.size(); ++i)
    {
        const auto element = static_cast<ElementIndex>(i);
        if (!tag.empty() && m_Elements[i].tag != tagId->second)
            continue;
        if (attribute.empty())
            return element;
        const std::string* present = AttributeNamed(element, attribute);
        if (present != nullptr && *present == value)
            return element;
    }
    return kNoElement;
}

ElementIndex HtmlDocument::ElementById(std::string_view id) const
{
    // Without this, an element written with an empty id would match.
    if (id.empty())
        return kNoElement;
    return Matching("", "id", std::string(id));
}

ElementIndex HtmlDocument::QuerySelector(std::string_view selector) const
{
    while (!selector.empty() && selector.front() == ' ')
        selector.remove_prefix(1);
    while (!selector.empty() && selector.back() == ' ')
        selector.remove_suffix(1);
    size_t tagEnd = 0;
    while (tagEnd < selector.size() &&
           (std::isalnum(static_cast<unsigned char>(selector[tagEnd])) || selector[tagEnd] == '-'))
        ++tagEnd;
    const std::string tag = LowerCase(selector.substr(0, tagEnd));
    const std::string_view rest = selector.substr(tagEnd);
    if (rest.empty())
        return tag.empty() ? kNoElement : Matching(tag, "", "");
    if (rest.front() == '#')
    {
        const std::string id(rest.substr(1));
        if (id.empty() || id.find_first_of(" .#[>+~:,") != std::string::npos)
            return kNoElement;
        return Matching(tag, "id", id);
    }
    if (rest.front() != '[' || rest.back() != ']')
        return kNoElement;
    // At least two characters are left here, because a lone "[" fails the test for "]" above; the
    // length therefore cannot wrap below zero.
    const std::string_view inside = rest.substr(1, rest.size() - 2);
    // The first '=' splits name from value, so the value may hold more of them: meta[name='a=b']
    // looks for the value a=b.
    const size_t equals = inside.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return kNoElement;
    const std::string name = LowerCase(inside.substr(0, equals));
    const std::string value(Unquoted(inside.substr(equals + 1)));
    // Catches operators such as "~=", whose first character lands in the name: [class~=x] gives
    // "class~".
    if (name.find_first_of(" []\"'~|^$*") != std::string::npos)
        return kNoElement;
    return Matching(tag, name, value);
}

ElementIndex HtmlDocument::FirstByTag(std::string_view tag) const
{
    // Matching would take an empty tag as any tag and return the first element.
    return tag.empty() ? kNoElement : Matching(LowerCase(tag), "", "");
}

std::vector<ElementIndex> HtmlDocument::AllByTag(std::string_view tag) const
{
    std::vector<ElementIndex> found;
    const auto tagId = m_TagIds.find(LowerCase(tag));
    if (tagId == m_TagIds.end())
        return found;
    for (size_t i = 0; i < m_Elements.size(); ++i)
    {
        if (m_Elements[i].tag == tagId->second)
            found.push_back(static_cast<ElementIndex>(i));
    }
    return found;
}

// The walk ends because a parent is stored before its children and so has a lower index. Passing
// kNoElement gives an empty chain.
std::vector<ElementIndex> HtmlDocument::Ancestry(ElementIndex element) const
{
    std::vector<ElementIndex> chain;
    for (ElementIndex at = element; at != kNoElement; at = m_Elements[at].parent)
        chain.push_back(at);
    return chain;
}

std::vector<std::string> HtmlDocument::InlineScripts() const
{
    std::vector<std::string> scripts;
    for (const ScriptBody& script : m_Scripts)
    {
        // Tested at call time, so a "src" set after parsing also excludes the script; an empty
        // "src" counts as present.
        if (AttributeNamed(script.element, "src") == nullptr)
            scripts.push_back(script.text);
    }
    return scripts;
}
} // namespace webview
