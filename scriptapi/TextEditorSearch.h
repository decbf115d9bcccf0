#pragma once

// The text editor's searches over its text: character classes, word
// separators, word ends, line starts and ends, and the line breaks a
// single-line field turns into blanks. Indices count UTF-16 units; every
// answer lies in [0, length].

#include <cstdint>
#include <string>

namespace OrvexEngine::TextEditorSearch
{

enum CharacterClass : int32_t
{
    kLetterLike = 0,
    kSymbol = 1,
    kWhiteSpace = 3,
};

// Letters, digits and the apostrophe belong to words.
bool IsLetterLike(char16_t c);
CharacterClass ClassOf(char16_t c);

// Past the non-word characters, then past the word after them.
int32_t FindNextSeparator(const std::u16string& text, int32_t index);
// Back over non-word characters, then back over the word before them.
int32_t FindPrevSeparator(const std::u16string& text, int32_t index);

int32_t FindStartOfNextWord(const std::u16string& text, int32_t index);
int32_t FindEndOfPreviousWord(const std::u16string& text, int32_t index);
// Where the run of index's character class ends in direction +1 or -1.
int32_t FindEndOfClassification(const std::u16string& text, int32_t index, int32_t direction);

// The index after the line feed before index (0 when there is none).
int32_t FindLineStart(const std::u16string& text, int32_t index);
// The index of the next line feed at or after index (the length when none).
int32_t FindLineEnd(const std::u16string& text, int32_t index);

// CR LF pairs become one blank each, then every other CR and LF a blank.
std::u16string LineBreaksToBlanks(const std::u16string& text);

} // namespace OrvexEngine::TextEditorSearch
