/*
 * Enciphers text and bytes through OpenSSL's EVP interface, along two separate paths. VKAChange
 * takes its key from the settings unless one is passed, fills the text to whole blocks and writes
 * hexadecimal; it has no inverse here. The byte helpers share RunCbc for both directions, and the
 * Base64 helpers wrap those for strings. Failure at any step comes back as an empty optional, so
 * callers must test the result before using it.
 */
#include "publisher/analytics/DataChangeHelper.h"

#include "platform/foundation/SystemLog.h"
#include "publisher/analytics/AnalyticsSettings.h"
#include "publisher/analytics/VKAEncodings.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace analytics
{
namespace
{
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The value of one digit in either case, or -1 for another character; 'b' gives 1 + 10 = 11.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// One pass of AES-256-CBC with PKCS#7 padding; the status is EVP's (1 ok).
std::optional<std::vector<uint8_t>> RunCbc(bool encrypt, const std::vector<uint8_t>& data,
                                           const std::vector<uint8_t>& key,
                                           const std::optional<std::vector<uint8_t>>& iv)
{
    // EVP reads exactly 32 key bytes and 16 vector bytes whatever the caller gave, so both are
    // copied into zeroed arrays of that size. A 3-byte key is followed by 29 zeros; of a 40-byte
    // key the last 8 are ignored. Both directions do the same, so a key that enciphers also
    // deciphers.
    uint8_t wholeKey[32] = {};
    std::copy_n(key.begin(), std::min<size_t>(key.size(), sizeof(wholeKey)), wholeKey);
    uint8_t vector[16] = {};
    if (iv)
        std::copy_n(iv->begin(), std::min<size_t>(iv->size(), sizeof(vector)), vector);
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32 within a buffer
    // of 36, and 16 become 32 within 32.
    std::vector<uint8_t> out(data.size() + 16);
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // Each later step runs only while the status is 1, so a context that could not be made or a
    // failed call falls through to the one error exit below.
    int status = context ? EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, wholeKey, vector, encrypt ? 1 : 0)
                         : 0;
    if (status == 1)
        status = EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size()));
    // The final call writes the padded last block when enciphering and checks and strips the
    // padding when deciphering. It must write after the bytes already produced, hence the offset.
    if (status == 1)
        status = EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten);
    if (status != 1)
    {
        foundation::SystemLog(encrypt ? "[ERROR] failed to encrypt|CCCryptoStatus: %d"
                                      : "[ERROR] failed to decrypt|CCCryptoStatus: %d",
                              status);
        return std::nullopt;
    }
    // Cuts the spare room off, so the size of the result is the true length; callers have no other
    // way to learn it.
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}
} // namespace

std::optional<std::vector<uint8_t>> DataChangeHelper::changeData(const std::vector<uint8_t>& data,
                                                                 const std::vector<uint8_t>& key,
                                                                 const std::optional<std::vector<uint8_t>>& iv)
{
    return RunCbc(true, data, key, iv);
}

std::optional<std::vector<uint8_t>> DataChangeHelper::revertData(const std::vector<uint8_t>& data,
                                                                 const std::vector<uint8_t>& key,
                                                                 const std::optional<std::vector<uint8_t>>& iv)
{
    return RunCbc(false, data, key, iv);
}

std::optional<std::string> DataChangeHelper::changeBase64String(const std::string& text, const std::string& key)
{
    // No vector is passed here or in revertBase64String, so both start from RunCbc's zero vector
    // and the one undoes the other.
    const std::optional<std::vector<uint8_t>> enciphered = changeData(
        std::vector<uint8_t>(text.begin(), text.end()), std::vector<uint8_t>(key.begin(), key.end()), std::nullopt);
    if (!enciphered)
        return std::nullopt;
    return base64Encoding(*enciphered);
}

std::optional<std::string> DataChangeHelper::revertBase64String(const std::string& base64, const std::string& key)
{
    const std::optional<foundation::Data> enciphered = dataWithBase64EncodedString(base64);
    if (!enciphered)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> plain =
        revertData(*enciphered, std::vector<uint8_t>(key.begin(), key.end()), std::nullopt);
    if (!plain)
        return std::nullopt;
    // The bytes are taken as they are, without a check that they form UTF-8.
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> DataChangeHelper::VKAChange(const std::optional<std::string>& text)
{
    // The settings are read again on each call, so a key is never held between calls.
    const std::optional<IdentifierKey> key = identifierKey();
    if (!key)
        return std::nullopt;
    return VKAChange(text, *key);
}

std::optional<std::string> DataChangeHelper::VKAChange(const std::optional<std::string>& text, const IdentifierKey& key)
{
    if (!text)
        return std::nullopt;
    std::vector<uint8_t> plain(text->begin(), text->end());
    // Rounds the length up to a multiple of 16, which the cipher needs once padding is off: 36
    // characters become 48 bytes, while 16 stay 16 and 0 stays 0.
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    std::vector<uint8_t> enciphered(plain.size() + 16);
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // Padding off: whole blocks in, the same count out (EVP would add a block).
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_EncryptUpdate(context.get(), enciphered.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), enciphered.data() + written, &finalWritten) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hexadecimal;
    hexadecimal.reserve(2 * static_cast<size_t>(written + finalWritten));
    for (int i = 0; i < written + finalWritten; ++i)
    {
        // High half first, so that byte 0x3f becomes "3f"; 48 enciphered bytes give 96 digits.
        hexadecimal += kHex[enciphered[static_cast<size_t>(i)] >> 4];
        hexadecimal += kHex[enciphered[static_cast<size_t>(i)] & 15];
    }
    return hexadecimal;
}

std::optional<IdentifierKey> DataChangeHelper::identifierKey()
{
    return parseIdentifierKey(GetAnalyticsSettings().identifierKey);
}

std::optional<IdentifierKey> DataChangeHelper::parseIdentifierKey(const std::string& hexadecimal)
{
    // The exact length also keeps the pair indices below in range: the last pair is at 30 and 31.
    if (hexadecimal.size() != 32)
        return std::nullopt;
    IdentifierKey key{};
    for (size_t i = 0; i < key.size(); ++i)
    {
        const int high = HexValue(hexadecimal[2 * i]);
        const int low = HexValue(hexadecimal[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit of a pair is the high half: "4f" gives 4 * 16 + 15 = 79.
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}
} // namespace analytics
