#pragma once

// A small shipped table of named entries (a name key, a second text, an
// index), loaded with the state registry's other tables; looked up by index
// or drawn at random. The state is class-wide; the component carries none.

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class NamedEntry : public brisol::Object
{
    BRISOL_CLASS(NamedEntry, brisol::Object)

public:
    void ctor();
    // A wrongly typed text raises InvalidCast.
    void FromDictionary(const Ref<JsonObject>& record);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> NameKey;
    Ref<brisol::String> SecondKey;
    int32_t Id = 0;
};

class NamedEntryCatalog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NamedEntryCatalog, OrvexEngine::MonoBehaviour)

public:
    using EntryList = brisol::List<Ref<NamedEntry>>;

    // A missing resource is warned and leaves the entries; a failed digest
    // or data that is no list leaves them empty; a row of another kind than
    // a dictionary raises.
    static void Load();
    static void LoadFromText(const Ref<brisol::String>& text);
    static Ref<NamedEntry> FindById(int32_t id);
    // Null for an empty list, else an entry drawn uniformly.
    static Ref<NamedEntry> GetRandom();
    // Writes the entries to the data folder while the game is being built.
    static void SaveToDataPath();

    static const Ref<EntryList>& Entries();
    static GameLogger& Logger();
};
} // namespace Game
