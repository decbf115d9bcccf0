#pragma once
// The tree a VAST document reads into: every element is a dictionary of its
// attributes (name to text), its children (name to the child's dictionary,
// or to the list of them in document order when the name repeats) and its
// trimmed character data under "text". Key paths ("Impression.text") walk
// it one name at a time; across a repeated element the rest of the path
// applies to every member and the results form a list in the same order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace adnexa
{
struct MPXMLElement;
using MPXMLElementRef = std::shared_ptr<const MPXMLElement>;

// Nothing, a text, one element, or a list of values (repeated elements, or
// what a key path gathered across them).
struct MPXMLValue
{
    std::variant<std::monostate, std::string, MPXMLElementRef, std::vector<MPXMLValue>> content;

    bool isNone() const { return std::holds_alternative<std::monostate>(content); }
    const std::string* text() const { return std::get_if<std::string>(&content); }
    const MPXMLElementRef* element() const { return std::get_if<MPXMLElementRef>(&content); }
    const std::vector<MPXMLValue>* list() const { return std::get_if<std::vector<MPXMLValue>>(&content); }
};

struct MPXMLElement
{
    std::map<std::string, MPXMLValue> entries;

    // Null when the element has no such entry.
    const MPXMLValue* find(const std::string& name) const;
    // The attribute (or text) under `name`, when it is a text.
    const std::string* textFor(const std::string& name) const;
};

// "@self" gives the element itself.
MPXMLValue MPXMLValueForKeyPath(const MPXMLElementRef& element, std::string_view keyPath);
} // namespace adnexa
