// The settings' identifier cipher: the key is put together at run time from
// the key table, so it never stands whole in the program's data.

#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"

#include "platform/brisol/Aes.h"
#include "platform/brisol/ByteArray.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace Game
{
Ref<brisol::Array> VKAAnalyticsSettings::BuildCipherKey()
{
    std::vector<uint8_t> key;
    const CipherKeyTable& table = *cipherKeyTable;
    for (size_t index = 0; index < table.size(); ++index)
    {
        if (std::find(kLeftOutKeyPositions.begin(), kLeftOutKeyPositions.end(), index) ==
            kLeftOutKeyPositions.end())
            key.push_back(table[index]);
    }
    key.resize(std::min(key.size(), static_cast<size_t>(std::max(*cipherKeySize, 0))));
    return brisol::NewByteArray(key);
}

Ref<brisol::String> VKAAnalyticsSettings::EncryptIdentifier(Ref<brisol::String> identifier)
{
    if (identifier.IsNull())
        return nullptr;
    const std::string text = identifier->ToUTF8();
    std::vector<uint8_t> data(text.begin(), text.end());
    if (const int32_t block = *cipherBlockSize; block > 0 && data.size() % static_cast<size_t>(block) != 0)
        data.resize((data.size() / static_cast<size_t>(block) + 1) * static_cast<size_t>(block), 0);
    const Ref<brisol::Array> cipher = brisol::Aes::EncryptEcb(BuildCipherKey(), brisol::NewByteArray(data));
    std::string hex;
    for (const uint8_t byte : brisol::ByteArrayBytes(cipher, "cipher"))
    {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        hex += digits;
    }
    return brisol::NewStringFromUTF8(hex.c_str());
}
} // namespace Game
