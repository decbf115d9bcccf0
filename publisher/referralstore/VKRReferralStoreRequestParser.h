#pragma once
// Reads the query of a bridge link ("vkaanalytics://...?creative=Game1&...")
// into key/value texts for a store event.

#include <map>
#include <string>

namespace referralstore
{
class VKRReferralStoreRequestParser
{
public:
    // The pairs of the link's query: split at "&" and "=" first, then each
    // key and value decoded (so an encoded "&" or "=" stays inside its
    // value); keys lower-cased, values escaped again (urlEscapeString), a
    // later key replacing an earlier one; a piece without "=" is left out.
    // Empty when the link has no query, when the whole decoded query is a
    // web address itself, or when a key "url" (in any case) holds a value
    // that is not one.
    static std::map<std::string, std::string> analyticsDataDict(const std::string& url);

    // Percent escapes replaced by their bytes; a "%" without two hex digits
    // stays as it is.
    static std::string decodePercentEscapes(const std::string& text);
};
} // namespace referralstore
