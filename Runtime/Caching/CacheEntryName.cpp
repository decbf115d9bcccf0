/*
 * Builds the text that identifies a cached bundle, hashes it into a folder name, and packs plain
 * version numbers into the same hash type.
 */
#include "Runtime/Caching/CacheEntryName.h"

#include <openssl/sha.h>

#include <cstring>

std::string CacheEntryName(const std::string& url, const Hash128& hash)
{
    const size_t slash = url.rfind('/');
    std::string text = slash == std::string::npos ? url : url.substr(slash + 1);
    // Without a '?', find gives npos and substr keeps everything; "a/b.bundle?x=1" becomes
    // "b.bundle".
    text = text.substr(0, text.find('?'));
    if (!(hash == Hash128{}))
    {
        uint8_t bytes[sizeof(hash.u64)];
        std::memcpy(bytes, hash.u64, sizeof(bytes));
        static const char kDigits[] = "0123456789abcdef";
        for (uint8_t byte : bytes)
        {
            // High half first: byte 0xAF gives "af".
            text.push_back(kDigits[byte >> 4]);
            text.push_back(kDigits[byte & 15]);
        }
    }
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string name;
    static const char kDigits[] = "0123456789abcdef";
    for (unsigned char byte : digest)
    {
        name.push_back(kDigits[byte >> 4]);
        name.push_back(kDigits[byte & 15]);
    }
    return name;
}

Hash128 CacheVersionHash(uint32_t version)
{
    // Four 32-bit words (0, 0, 0, version) in memory order.
    uint32_t words[4] = {0, 0, 0, version};
    Hash128 hash;
    // Version 0 gives the zero hash, which CacheEntryName leaves out of its text.
    std::memcpy(hash.u64, words, sizeof(words));
    return hash;
}
