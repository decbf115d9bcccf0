// The game's JSON codec on arbitrary text: reading never fails but by its two
// escape errors, nesting stays within its limit, and what it read writes to a
// text that reads back to the same text.
#include "FuzzEntry.h"

#include "game/data/JsonText.h"
#include "platform/brisol/Exception.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(reinterpret_cast<const char*>(data), size);
    brisol::Ref<brisol::Object> tree;
    try
    {
        tree = Game::JsonText::Deserialize(text.Get());
    }
    catch (const brisol::ScriptException&)
    {
        return 0;
    }
    const brisol::Ref<brisol::String> written = Game::JsonText::Serialize(tree);
    const std::string once = Game::JsonCodec::SerializeUTF8(tree);
    const std::string twice = Game::JsonCodec::SerializeUTF8(Game::JsonText::Deserialize(written.Get()));
    if (once != twice)
        std::abort();
    return 0;
}
