#pragma once

// The digest envelope of every JSON document the game keeps or ships as its
// own: {digest, data}, the digest being the MD5 of the data's JSON text
// followed by the program's fixed suffix, so only the game's own unchanged
// files verify.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"

#include <string>

namespace Game
{
class SaveDigest
{
public:
    // 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes;
    // a null text raises ArgumentNullException.
    static std::string ComputeDigest(const brisol::String* text);
    static std::string ComputeDigestUTF8(const std::string& text);
    // A new envelope: the digest first, then the data itself.
    static Ref<JsonObject> Wrap(const Ref<brisol::Object>& data);
    // True when the stored digest matches the data's; false with warnings
    // (a digest that is no text included). Never raises.
    static bool Verify(const Ref<JsonObject>& envelope);

    static GameLogger& Logger();
};
} // namespace Game
