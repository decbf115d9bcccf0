#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Comparison, concatenation, splitting and trimming of text. The comparisons
// work on NUL-terminated text; "letter case" means the ASCII letters only, so
// UTF-8 bytes outside A-Z and a-z always compare exactly.

// True when text starts with every character of prefix (always true for "").
bool BeginsWith(const char* text, const char* prefix);

// False when the text is shorter than the suffix; otherwise whether its last
// suffixLength bytes equal the suffix.
bool EndsWith(const char* text, size_t textLength, const char* suffix, size_t suffixLength);
bool EndsWithCaseInsensitive(const char* text, size_t textLength, const char* suffix, size_t suffixLength);

// Difference of the first differing bytes as unsigned values (a's minus b's);
// 0 when equal.
int StrCmp(const char* a, const char* b);
// As StrCmp with A-Z mapped to a-z on both sides.
int StrICmp(const char* a, const char* b);

// The text with A-Z mapped to a-z; every other byte stays as it is.
std::string ToLowerASCII(std::string_view text);

std::string ConcatCStrings(const char* a, const char* b);
std::string Concat(const std::string& text, const char* tail);

// Appends the non-empty pieces of text between separators to out. A positive
// maximum caps the number of pieces appended: the last one then holds the rest
// of the text, further separators included. A maximum of 0 or less takes all.
void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maximum);

// The text without leading and trailing characters that occur in `characters`.
std::string TrimString(std::string_view text, std::string_view characters);
