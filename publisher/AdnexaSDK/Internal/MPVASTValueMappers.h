#pragma once
// How the VAST model turns the values its key paths find into fields: URLs,
// decimal numbers, durations and lists of them, and model objects built from
// element dictionaries. A value of the wrong kind, or one that does not
// convert, gives nothing, and the field stays empty.

#include "publisher/AdnexaSDK/Internal/MPXMLElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// The text, trimmed, when it stands as a URL: no white space, control or
// non-ASCII bytes inside, none of "\"<>\\^`{|}", and every "%" starting an
// escape of two hex digits.
std::optional<std::string> MPURLFromString(const std::string& text);

std::optional<std::string> MPTextFromValue(const MPXMLValue& value);
std::optional<std::string> MPURLFromValue(const MPXMLValue& value);
// A decimal number; 0 when it is none.
double MPNumberFromValue(const MPXMLValue& value);
// Seconds of a VAST duration; 0 when it is none.
double MPDurationFromValue(const MPXMLValue& value);

// One result per member of a list (members that give nothing left out), a
// one-member list for a single value, else an empty list.
template <typename Result>
std::vector<Result> MPListFromValue(const MPXMLValue& value,
                                    const std::function<std::optional<Result>(const MPXMLValue&)>& mapper)
{
    std::vector<Result> results;
    auto add = [&](const MPXMLValue& member)
    {
        if (std::optional<Result> result = mapper(member))
            results.push_back(std::move(*result));
    };
    if (const std::vector<MPXMLValue>* members = value.list())
        for (const MPXMLValue& member : *members)
            add(member);
    else if (!value.isNone())
        add(value);
    return results;
}

std::vector<std::string> MPURLListFromValue(const MPXMLValue& value);

// Model objects of a class built from element dictionaries: every element
// of a list, or the one element.
template <typename Model>
std::vector<std::shared_ptr<Model>> MPModelsFromValue(const MPXMLValue& value)
{
    return MPListFromValue<std::shared_ptr<Model>>(
        value,
        [](const MPXMLValue& member) -> std::optional<std::shared_ptr<Model>>
        {
            const MPXMLElementRef* element = member.element();
            if (element == nullptr)
                return std::nullopt;
            return std::make_shared<Model>(*element);
        });
}

// The model object of the one element, or of a list's first member.
template <typename Model>
std::shared_ptr<Model> MPModelFromValue(const MPXMLValue& value)
{
    const MPXMLValue* single = &value;
    if (const std::vector<MPXMLValue>* members = value.list())
        single = members->empty() ? nullptr : &members->front();
    if (single == nullptr || single->element() == nullptr)
        return nullptr;
    return std::make_shared<Model>(*single->element());
}
} // namespace adnexa
