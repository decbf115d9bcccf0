#pragma once

// The environment catalogue: one entry per environment the game knows, with
// the content bundle holding its assets and whether it ships inside the
// application. Read from its resource text asset whenever a caller asks.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"

namespace Game
{
class EnvironmentCatalogEntry : public brisol::Object
{
    BRISOL_CLASS(EnvironmentCatalogEntry, brisol::Object)

public:
    void ctor();
    // The four keys where present; a value of another type than its field's
    // raises InvalidCast.
    static Ref<EnvironmentCatalogEntry> FromDictionary(const Ref<JsonObject>& dictionary);
    static Ref<EnvironmentCatalogEntry> Make(Ref<brisol::String> name, Ref<brisol::String> bundleName, bool builtIn,
                                             bool separateContent);
    Ref<JsonObject> ToDictionary();
    Ref<brisol::String> ToJson();

    Ref<brisol::String> name;
    Ref<brisol::String> bundleName;
    bool builtIn{};
    bool separateContent{};
};

// Entries are equal when all four fields are; the hash leaves out
// `separateContent`.
struct EnvironmentCatalogEntryComparer
{
    static bool Equals(const EnvironmentCatalogEntry* a, const EnvironmentCatalogEntry* b);
    static int32_t GetHashCode(const EnvironmentCatalogEntry* entry);
};

class EnvironmentCatalog
{
public:
    using EntryList = brisol::List<Ref<EnvironmentCatalogEntry>>;

    static GameLogger& Logger();
    static Ref<EntryList> GetEntries();
    static void SetEntries(Ref<EntryList> entries);

    // Replaces the entries with the catalogue asset's; false, logged, when
    // the asset or its list fails, keeping the entries read before the
    // failure.
    static bool LoadFromResources();
    // The entries parsed from a catalogue text, as LoadFromResources does.
    static bool LoadFromText(const brisol::String* text);
    static bool SaveToProject();
    static Ref<EnvironmentCatalogEntry> FindByBundle(const Ref<brisol::String>& bundleName);
    static bool HasNoDuplicates();
};
} // namespace Game
