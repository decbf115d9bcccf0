#pragma once
// A page's element tree: the elements of its HTML in document order, each
// with its tag name, attributes and parent. There is no layout and no text
// content; the bodies of script elements are kept for running.
//
// Elements sit in one array in the order their start tags appear, so document
// order is array order and every search is a loop, never a walk down nested
// calls: a page of any depth is built, searched and destroyed in constant
// stack. Each element costs a few dozen bytes beyond its attribute texts.
//
// The tree is built as browsers build it for well-formed pages: an end tag
// closes the innermost open element of its name and whatever is open inside
// it; an end tag with no open element of its name is ignored; void elements
// (meta, img, br, input, ...) never hold children.

#include "platform/webview/HtmlTokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace webview
{
using ElementIndex = int32_t;
inline constexpr ElementIndex kNoElement = -1;

class HtmlDocument
{
public:
    explicit HtmlDocument(std::string_view html);

    size_t ElementCount() const { return m_Elements.size(); }
    // Lower case.
    const std::string& TagName(ElementIndex element) const { return m_TagNames[m_Elements[element].tag]; }
    ElementIndex Parent(ElementIndex element) const { return m_Elements[element].parent; }
    bool IsValid(ElementIndex element) const
    {
        return element >= 0 && static_cast<size_t>(element) < m_Elements.size();
    }

    // None when the element has no such attribute; names without case.
    const std::string* Attribute(ElementIndex element, std::string_view name) const;
    void SetAttribute(ElementIndex element, std::string_view name, std::string value);

    // The first element in document order with that id.
    ElementIndex ElementById(std::string_view id) const;
    // The first element matching "#id", "tag", "tag#id", "[name=value]" or
    // "tag[name=value]" (the value bare or quoted); none for any other selector.
    ElementIndex QuerySelector(std::string_view selector) const;
    ElementIndex FirstByTag(std::string_view tag) const;
    std::vector<ElementIndex> AllByTag(std::string_view tag) const;

    // Inner-most first: the element, its parent, ... the root.
    std::vector<ElementIndex> Ancestry(ElementIndex element) const;

    // The bodies of the script elements without a "src", in document order.
    std::vector<std::string> InlineScripts() const;

private:
    friend class HtmlTreeBuilder;

    struct Element
    {
        uint32_t tag = 0;
        ElementIndex parent = kNoElement;
        std::vector<HtmlAttribute> attributes;
    };
    struct ScriptBody
    {
        ElementIndex element;
        std::string text;
    };

    uint32_t TagId(const std::string& name);
    const std::string* AttributeNamed(ElementIndex element, const std::string& lowerName) const;
    ElementIndex Matching(const std::string& tag, const std::string& attribute,
                          const std::string& value) const;

    std::vector<std::string> m_TagNames;
    std::unordered_map<std::string, uint32_t> m_TagIds;
    std::vector<Element> m_Elements;
    std::vector<ScriptBody> m_Scripts;
};
} // namespace webview
