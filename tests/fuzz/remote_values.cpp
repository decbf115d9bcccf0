// Arbitrary text as the remote value store's replies: the first byte picks
// the first or the second reply and whether it succeeded, the rest is read
// as the reply's JSON tree. Whatever the tree, a reply stores only texts,
// raises nothing and never crashes; a failed reply stores nothing.
#include "FuzzEntry.h"

#include "game/data/JsonText.h"
#include "game/gameplay/RemoteValueStore.h"
#include "platform/brisol/Exception.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    const uint8_t control = data[0];
    brisol::Ref<brisol::Object> tree;
    try
    {
        tree = Game::JsonText::Deserialize(
            brisol::NewStringFromUTF8(reinterpret_cast<const char*>(data + 1), size - 1).Get());
    }
    catch (const brisol::ScriptException&)
    {
        return 0;
    }
    const bool success = (control & 2) != 0;
    const size_t before = Game::RemoteValueStore::values->size();
    try
    {
        if (control & 1)
            Game::RemoteValueStore::OnSecondReply(success, tree);
        else
            Game::RemoteValueStore::OnFirstReply(success, tree);
    }
    catch (...)
    {
        std::abort();
    }
    if (!success && Game::RemoteValueStore::values->size() != before)
        std::abort();
    for (const auto& [key, value] : *Game::RemoteValueStore::values)
    {
        if (Game::RemoteValueStore::GetValue(brisol::NewStringFromUTF8(key.data(), key.size()))->ToUTF8() !=
            (key.empty() ? std::string() : value))
            std::abort();
    }
    Game::RemoteValueStore::values->clear();
    return 0;
}
