#pragma once

#include <cstdint>

// Packs an engine version text such as "5.3.5p2" (major "." minor "." patch,
// a type letter, a build number) into one number, a decimal digit per nibble:
// major tens and units, minor, patch, type code, build hundreds, tens and
// units. Type codes order the releases: "d" 2, "a" 4, "b" 6, "f", "r" or no
// type 8, "p" 10, any other letter 0 (letters in either case). Packed versions
// compare in release order as unsigned numbers. Minor and patch take one digit
// each; the build takes up to three. Without a minor part, or without a patch
// part, the remaining fields are 0 and the type is a release.
uint32_t ParseVersionNumber(const char* text);
