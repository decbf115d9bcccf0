#include "publisher/analytics/VKASignature.h"

#include "publisher/analytics/VKAEncodings.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>

namespace analytics
{
std::string FieldText(const foundation::Value& value)
{
    if (const std::string* text = value.As<std::string>())
        return *text;
    if (const foundation::Number* number = value.As<foundation::Number>())
    {
        if (!foundation::IsFloatingNumberType(number->type))
            return std::to_string(number->integer);
        char text[32];
        const auto result = std::to_chars(text, text + sizeof(text), number->real);
        return std::string(text, result.ptr);
    }
    return std::string();
}

std::string SignedPairs(const foundation::Dictionary& fields)
{
    // The dictionary is ordered by name already: byte order, as signing asks.
    std::string joined;
    for (const auto& [name, value] : fields)
    {
        if (value.As<foundation::Data>() != nullptr)
            continue;
        std::string text = FieldText(value);
        for (char& character : text)
        {
            if (character == ' ')
                character = '+';
        }
        if (!joined.empty())
            joined += '&';
        joined += name;
        joined += '=';
        joined += encodedURLParameterString(text);
    }
    return joined;
}

std::string AnalyticsBaseString(const foundation::Dictionary& fields)
{
    return encodedURLString(SignedPairs(fields));
}

std::string GenericBaseString(const foundation::Dictionary& fields, const std::string& httpMethod,
                              const std::string& url)
{
    return httpMethod + "&" + encodedURLString(url) + "&" + encodedURLString(SignedPairs(fields));
}

std::string SignBaseString(const std::string& baseString, const std::string& secret)
{
    const std::string key = secret + "&";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(baseString.data()),
         baseString.size(), digest, &digestLength);
    return encodedURLParameterString(base64Encoding(foundation::Data(digest, digest + digestLength)));
}

std::string AnalyticsSignature(const foundation::Dictionary& fields, const std::string& secret)
{
    return SignBaseString(AnalyticsBaseString(fields), secret);
}
} // namespace analytics
