#pragma once

#include "platform/brisol/Registration.h"

namespace brisol
{

// System.Collections.IList and IDictionary: the interfaces the engine tests
// script collections against (the classes implementing them name them).
class IList : public Interface
{
    BRISOL_CLASS(IList, Interface)
};

class IDictionary : public Interface
{
    BRISOL_CLASS(IDictionary, Interface)
};

// The generic definitions ("List`1", "Dictionary`2", "Stack`1"), findable by
// name; each instance (List<int32_t>, ...) has its own record of the same
// name, not listed, whose element class is its first type argument.
const Class* GetGenericListDefinition();
const Class* GetGenericDictionaryDefinition();
const Class* GetGenericStackDefinition();

constexpr const char* kGenericCollectionsNamespace = "System.Collections.Generic";

// Messages the collections raise with.
constexpr const char* kIndexOutOfRangeMessage =
    "Index was out of range. Must be non-negative and less than the size of the collection.\n"
    "Parameter name: index";
[[noreturn]] void RaiseCollectionIndexOutOfRange();
[[noreturn]] void RaiseNullKey();

} // namespace brisol
