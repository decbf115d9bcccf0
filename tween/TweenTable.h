#pragma once

// Reading and writing a tween argument table by word: keys are the cached
// script strings of the tween literals, values are boxed. Reads of a fixed
// type raise the runtime's invalid-cast error for a value of another type,
// as a script cast does.

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Object.h"
#include "tween/TweenLiterals.h"

namespace Tween::Table
{

using brisol::Ref;

inline bool Has(brisol::Hashtable& table, Word key)
{
    return table.ContainsKey(WordString(key));
}

inline Ref<brisol::Object> Get(brisol::Hashtable& table, Word key)
{
    return table.get_Item(WordString(key));
}

inline void Set(brisol::Hashtable& table, Word key, Ref<brisol::Object> value)
{
    table.set_Item(WordString(key), std::move(value));
}

template <typename T>
T GetValue(brisol::Hashtable& table, Word key)
{
    return brisol::UnboxOrRaise<T>(Get(table, key).Get());
}

template <typename T>
void SetValue(brisol::Hashtable& table, Word key, const T& value)
{
    Set(table, key, brisol::Box(value));
}

// The value under the key if present, else the fallback.
template <typename T>
T GetValueOr(brisol::Hashtable& table, Word key, T fallback)
{
    Ref<brisol::Object> value = Get(table, key);
    if (value.IsNull() && !Has(table, key))
        return fallback;
    return brisol::UnboxOrRaise<T>(value.Get());
}

// A string value (null when absent or null); another class raises.
Ref<brisol::String> GetString(brisol::Hashtable& table, Word key);

// An object reference of class T (null when absent or null); another class raises.
template <typename T>
Ref<T> GetObject(brisol::Hashtable& table, Word key)
{
    Ref<brisol::Object> value = Get(table, key);
    if (value.IsNull())
        return nullptr;
    Ref<T> cast = brisol::RefCast<T>(value);
    if (cast.IsNull())
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<T>());
    return cast;
}

// True when the value is an object of class T (or derived), as `is` tests.
template <typename T>
bool Is(const Ref<brisol::Object>& value)
{
    return !value.IsNull() && !brisol::RefCast<T>(value).IsNull();
}

// True when the value is a box of exactly T.
template <typename T>
bool IsBoxed(const Ref<brisol::Object>& value)
{
    return brisol::Unbox<T>(value.Get()) != nullptr;
}

// The string's text equals the word (ordinal).
bool IsWord(const brisol::String* text, Word word);

} // namespace Tween::Table
