#pragma once
// Texts as the page's script engine keeps them, made UTF-8 for the rest of
// the system. Duktape holds a page's strings as UTF-16 code units, each
// written as one UTF-8-style sequence, so a character past U+FFFF comes out
// as its two surrogates of three bytes each: those pairs become the one
// four-byte sequence, and whatever is still not well-formed (a lone
// surrogate, bytes that are no UTF-8) becomes U+FFFD.

#include <string>
#include <string_view>

namespace webview
{
std::string ScriptTextToUtf8(std::string_view text);
} // namespace webview
