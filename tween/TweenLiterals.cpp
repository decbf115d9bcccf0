/*
 * Gives each Word its text in two forms: a C string read from a constant table, and a script
 * string read from an array that the first request fills whole. Both are indexed by the
 * enumerator's value, which works because the table and the enum expand the same list in the same
 * order.
 */
#include "tween/TweenLiterals.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"

namespace Tween
{

namespace
{

constexpr const char* kWordTexts[] = {
#define TWEEN_WORD_TEXT(name, text) text,
    TWEEN_WORDS(TWEEN_WORD_TEXT)
#undef TWEEN_WORD_TEXT
};
static_assert(sizeof(kWordTexts) / sizeof(kWordTexts[0]) == static_cast<size_t>(Word::Count));

brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>> MakeWordStrings()
{
    brisol::Ref<brisol::Array> strings =
        brisol::NewArray(brisol::ClassOf<brisol::Ref<brisol::String>>(), static_cast<size_t>(Word::Count));
    for (size_t index = 0; index < static_cast<size_t>(Word::Count); ++index)
        strings->SetObject(index, brisol::NewStringFromUTF8(kWordTexts[index]).Get());
    return strings;
}

brisol::ClassStatic<brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>>> s_WordStrings;

} // namespace

const char* WordText(Word word)
{
    // Precondition: a real word, since Count is one past the last entry.
    return kWordTexts[static_cast<size_t>(word)];
}

brisol::String* WordString(Word word)
{
    // Made on first use rather than at load: the runtime is not running yet
    // when statics are initialised.
    if (s_WordStrings->IsNull())
        s_WordStrings = MakeWordStrings();
    brisol::Array& strings = **s_WordStrings;
    // The slot holds a reference, so it is read through a pointer to a pointer; the array keeps
    // owning the string.
    return static_cast<brisol::String*>(
        *static_cast<brisol::Object**>(strings.GetElementAddress(static_cast<size_t>(word))));
}

} // namespace Tween
