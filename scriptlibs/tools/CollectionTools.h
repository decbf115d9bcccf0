#pragma once

// Generic collection helpers: joining, removing by value, typed copies and
// random picks.

#include "platform/brisol/Array.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/List.h"
#include "platform/brisol/New.h"
#include "scriptapi/Random.h"
#include "scriptapi/ScriptCast.h"

#include <string>
#include <vector>

namespace ScriptLibs::CollectionTools
{

// The elements' texts in list order, separated by "," with no spaces; a null
// element of a class type adds nothing. NullReferenceException for a null list.
template <typename T>
brisol::Ref<brisol::String> Join(const brisol::Ref<brisol::List<T>>& list)
{
    if (!list)
        brisol::RaiseNullReference();
    std::string text;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        if (index > 0)
            text += ',';
        if constexpr (brisol::IsRef<T>::value)
            text += brisol::ObjectToText(list->get_Item(index).GetObject());
        else
            text += brisol::ObjectToText(brisol::Box(list->get_Item(index)).Get());
    }
    return brisol::NewStringFromUTF8(text.c_str());
}

// Removes every entry whose value equals `value` by the entry value's own
// equality. The keys are collected first, then removed. NullReferenceException
// for a null dictionary and for a null entry value.
template <typename K, typename V>
void RemoveByValue(const brisol::Ref<brisol::Dictionary<K, V>>& dictionary, const V& value)
{
    if (!dictionary)
        brisol::RaiseNullReference();
    std::vector<K> matching;
    dictionary->ForEach(
        [&](const K& key, const V& entry)
        {
            if constexpr (brisol::IsRef<V>::value)
            {
                if (!entry)
                    brisol::RaiseNullReference();
            }
            if (brisol::ValueEquals(entry, value))
                matching.push_back(key);
        });
    for (const K& key : matching)
        dictionary->Remove(key);
}

// A new List<T> with the source's count as capacity holding every element cast
// to T; InvalidCastException for an element that is no T.
template <typename T>
brisol::Ref<brisol::List<T>> ToTypedList(const brisol::Ref<brisol::ArrayList>& source)
{
    if (!source)
        brisol::RaiseNullReference();
    brisol::Ref<brisol::List<T>> typed = brisol::New<brisol::List<T>>(source->get_Count());
    for (brisol::Ref<brisol::Object> element : *source)
    {
        if constexpr (brisol::IsRef<T>::value)
            typed->Add(OrvexEngine::CastTo<typename T::ElementType>(element));
        else
            typed->Add(brisol::UnboxOrRaise<T>(element.Get()));
    }
    return typed;
}

// An index drawn by the engine's integer random range over the array; an
// empty array raises the index error its read would.
inline int32_t DrawIndex(const brisol::Array& array)
{
    const int32_t length = static_cast<int32_t>(array.GetLength());
    if (length == 0)
        brisol::RaiseIndexOutOfRange();
    return OrvexEngine::Random::Range(0, length);
}

// One element at a drawn index.
template <typename T>
T RandomElement(const brisol::Ref<brisol::ArrayOf<T>>& array)
{
    if (!array)
        brisol::RaiseNullReference();
    return brisol::ArraySlots<T>::Get(array.Get(), static_cast<size_t>(DrawIndex(*array)));
}

// As RandomElement, drawing again while the index equals `lastIndex` and the
// array has more than one element; `lastIndex` becomes the index drawn.
template <typename T>
T RandomElementNotRepeating(const brisol::Ref<brisol::ArrayOf<T>>& array, int32_t& lastIndex)
{
    if (!array)
        brisol::RaiseNullReference();
    int32_t index = DrawIndex(*array);
    while (index == lastIndex && array->GetLength() > 1)
        index = DrawIndex(*array);
    lastIndex = index;
    return brisol::ArraySlots<T>::Get(array.Get(), static_cast<size_t>(index));
}

} // namespace ScriptLibs::CollectionTools
