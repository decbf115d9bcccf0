#pragma once

// The game's JSON codec: text to value tree (JsonTree.h) and back. Permissive:
// malformed structure reads as null for the object or list concerned, and no
// position or message is given.

#include "game/data/JsonTree.h"

#include <cstdint>
#include <string>

namespace Game
{
enum class JsonToken : int32_t
{
    None = 0,
    ObjectStart = 1,
    ObjectEnd = 2,
    ListStart = 3,
    ListEnd = 4,
    Colon = 5,
    Comma = 6,
    String = 7,
    Number = 8,
    True = 9,
    False = 10,
    Null = 11,
};

// Deeper nesting than this reads as null as a whole: downloaded texts are read
// here, and a reader that followed any depth would run out of stack.
constexpr int kJsonMaxDepth = 512;

class JsonCodec
{
public:
    // The first value of the text; what follows it is never looked at. A null
    // text raises ArgumentNullException; a "\u" escape running past the end or
    // holding a non-hexadecimal digit raises FormatException.
    static Ref<brisol::Object> Deserialize(const brisol::String* text);
    static Ref<brisol::String> Serialize(const Ref<brisol::Object>& value);
    // The same text as UTF-8, for callers that hash or store it.
    static std::string SerializeUTF8(const Ref<brisol::Object>& value);

    class JsonCodecReader;
    class JsonCodecWriter;
};

class JsonText
{
public:
    // Null and the empty text give null without reading.
    static Ref<brisol::Object> Deserialize(const brisol::String* text);
    // A null value gives the text null.
    static Ref<brisol::String> Serialize(const Ref<brisol::Object>& value);
};
} // namespace Game
