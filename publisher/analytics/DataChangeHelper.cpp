#include "publisher/analytics/DataChangeHelper.h"

#include "publisher/analytics/AnalyticsSettings.h"

#include <openssl/evp.h>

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
} // namespace

std::optional<std::string> DataChangeHelper::VKAChange(const std::optional<std::string>& text)
{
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
    if (hexadecimal.size() != 32)
        return std::nullopt;
    IdentifierKey key{};
    for (size_t i = 0; i < key.size(); ++i)
    {
        const int high = HexValue(hexadecimal[2 * i]);
        const int low = HexValue(hexadecimal[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}
} // namespace analytics
