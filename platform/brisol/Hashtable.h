#pragma once

#include "platform/brisol/Dictionary.h"

namespace brisol
{

// System.Collections.Hashtable: any objects as keys and values. A missing
// key reads as null.
class Hashtable : public HashStorage<Ref<Object>, Ref<Object>>
{
    BRISOL_CLASS(Hashtable, Object)

public:
    Ref<Object> get_Item(Ref<Object> key);
    void set_Item(Ref<Object> key, Ref<Object> value);
    // ArgumentException for a key already present.
    void Add(Ref<Object> key, Ref<Object> value);
    bool Contains(Ref<Object> key) { return ContainsKey(std::move(key)); }
};

} // namespace brisol
