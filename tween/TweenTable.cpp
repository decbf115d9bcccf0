/*
 * Defines the table helpers that are not templates: a class-checked string read and a word
 * comparison that accepts null.
 */
#include "tween/TweenTable.h"

#include "platform/brisol/String.h"

namespace Tween::Table
{

Ref<brisol::String> GetString(brisol::Hashtable& table, Word key)
{
    return GetObject<brisol::String>(table, key);
}

bool IsWord(const brisol::String* text, Word word)
{
    return text != nullptr && brisol::StringEquals(text, WordString(word));
}

} // namespace Tween::Table
