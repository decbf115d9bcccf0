/*
 * Looks up entries in the element tree and resolves dotted key paths against it. A path is split
 * into names once, then Resolve recurses through the values, using up one name per element and
 * none per list. What can't be followed ends as an empty value, not as an error.
 */
#include "publisher/AdnexaSDK/Internal/MPXMLElement.h"

namespace adnexa
{
namespace
{
// "Impression.text" gives "Impression" and "text"; an empty path gives one empty name. The pieces
// point into `keyPath`, which must outlive them.
std::vector<std::string_view> Steps(std::string_view keyPath)
{
    std::vector<std::string_view> steps;
    for (size_t start = 0;;)
    {
        const size_t dot = keyPath.find('.', start);
        steps.push_back(
            keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return steps;
        start = dot + 1;
    }
}

// `at` is the index of the next name to use; once all are used, the value reached is the answer,
// whatever its kind.
MPXMLValue Resolve(const MPXMLValue& value, const std::vector<std::string_view>& steps, size_t at)
{
    if (at == steps.size())
        return value;
    if (const MPXMLElementRef* element = value.element())
    {
        const MPXMLValue* found = (*element)->find(std::string(steps[at]));
        return found != nullptr ? Resolve(*found, steps, at + 1) : MPXMLValue{};
    }
    if (const std::vector<MPXMLValue>* members = value.list())
    {
        std::vector<MPXMLValue> results;
        for (const MPXMLValue& member : *members)
        {
            // `at` stays the same because a list has no name of its own. Members without a match
            // are dropped, so the results may be fewer than the members.
            MPXMLValue result = Resolve(member, steps, at);
            if (!result.isNone())
                results.push_back(std::move(result));
        }
        // Still a list when one member matched or none did, so callers can't take isNone() as the
        // test for "no match" here.
        return MPXMLValue{std::move(results)};
    }
    // A text, or nothing, has no entries to walk into while names remain.
    return {};
}
} // namespace

// The pointer leads into the element's own map, so it is good only while the element lives and
// keeps that entry.
const MPXMLValue* MPXMLElement::find(const std::string& name) const
{
    const auto found = entries.find(name);
    return found != entries.end() ? &found->second : nullptr;
}

const std::string* MPXMLElement::textFor(const std::string& name) const
{
    const MPXMLValue* value = find(name);
    return value != nullptr ? value->text() : nullptr;
}

MPXMLValue MPXMLValueForKeyPath(const MPXMLElementRef& element, std::string_view keyPath)
{
    if (!element)
        return {};
    const MPXMLValue self{element};
    if (keyPath == "@self")
        return self;
    return Resolve(self, Steps(keyPath), 0);
}
} // namespace adnexa
