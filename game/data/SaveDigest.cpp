/*
 * Computes and checks the digest stored next to a JSON document's data. Wrap and Verify both
 * serialize the data and hash it through the same helper, so a document matches only while the
 * serializer writes the same text for it. Apart from the shared logger the code keeps no state.
 */
#include "game/data/SaveDigest.h"

#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "game/common/GameNames.h"
#include "game/common/SaveDigestSuffix.h"
#include "game/data/JsonText.h"
#include "platform/brisol/Exception.h"

namespace Game
{
namespace
{
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// The digest covers the codec's own output, not the bytes of a file. A change in how the codec
// orders keys or writes numbers would therefore make existing envelopes fail in Verify.
std::string DigestOfData(const Ref<brisol::Object>& data)
{
    return SaveDigest::ComputeDigestUTF8(JsonCodec::SerializeUTF8(data) + kSaveDigestSuffix);
}
} // namespace

GameLogger& SaveDigest::Logger()
{
    static GameLogger logger("SaveDigest");
    return logger;
}

std::string SaveDigest::ComputeDigestUTF8(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    uint8_t digest[16] = {};
    ComputeMD5(text.data(), text.size(), digest);
    std::string hex;
    hex.reserve(32);
    for (const uint8_t byte : digest)
    {
        // The high half of the byte comes first and zeros are kept: 0x0a gives "0a", so sixteen
        // bytes always fill 32 digits.
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string SaveDigest::ComputeDigest(const brisol::String* text)
{
    if (text == nullptr)
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    return ComputeDigestUTF8(text->ToUTF8());
}

Ref<JsonObject> SaveDigest::Wrap(const Ref<brisol::Object>& data)
{
    Ref<JsonObject> envelope = NewJsonObject();
    // The digest is taken at this moment; data changed after the call no longer matches it.
    envelope->Add(Text(kDigestKey), Text(DigestOfData(data).c_str()));
    envelope->Add(Text(kDigestDataKey), data);
    return envelope;
}

bool SaveDigest::Verify(const Ref<JsonObject>& envelope)
{
    if (envelope.IsNull())
    {
        Logger().Warning("Digest envelope missing");
        return false;
    }
    Ref<brisol::Object> stored;
    // A digest key that holds null counts as no digest.
    const bool hasStored = envelope->TryGetValue(Text(kDigestKey), stored) && !stored.IsNull();
    // A digest that is no text is one more damaged envelope, never an error
    // that ends the reader.
    if (hasStored && stored->GetClass() != brisol::ClassOf<brisol::String>())
    {
        Logger().Warning("Digest envelope's digest is no text");
        return false;
    }
    const Ref<brisol::String> dataKey = Text(kDigestDataKey);
    if (hasStored && envelope->ContainsKey(dataKey))
    {
        const std::string computed = DigestOfData(envelope->get_Item(dataKey));
        // The class check above is what permits this cast.
        const std::string storedText = brisol::StringToUTF8(static_cast<brisol::String*>(stored.Get()));
        if (computed == storedText)
            return true;
        Logger().WarningFormat("Digest mismatch: computed {0}, stored {1}", computed.c_str(),
                               storedText.c_str());
        return false;
    }
    // Both warnings can appear for one envelope, when digest and data are both absent.
    if (!hasStored)
        Logger().Warning("Digest envelope has no digest");
    if (!envelope->ContainsKey(dataKey))
        Logger().Warning("Digest envelope has no data");
    return false;
}
} // namespace Game
