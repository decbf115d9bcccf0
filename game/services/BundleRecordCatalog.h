#pragma once

// The bundle records: a small signed table among the resources that gives
// each bundle its version tag for a content version, so one content version
// can keep a bundle built for an earlier one.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class BundleRecord : public brisol::Object
{
    BRISOL_CLASS(BundleRecord, brisol::Object)

public:
    void ctor();
    // Each key present must hold a text (another kind raises InvalidCast);
    // missing keys leave their fields.
    void ReadDictionary(const Ref<JsonObject>& dictionary);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> contentVersion;
    Ref<brisol::String> bundleName;
    Ref<brisol::String> versionTag;
};

class BundleRecordCatalog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BundleRecordCatalog, OrvexEngine::MonoBehaviour)

public:
    using RecordList = brisol::List<Ref<BundleRecord>>;

    // Empties the records, then reads the resource table: a missing asset or
    // a failed digest leaves none; elements that are no dictionaries, or
    // whose fields are no texts, are skipped with a warning.
    static void Load();
    // The records' text, for tests and the loader alike.
    static void LoadFromText(const Ref<brisol::String>& text);
    // The first record of both texts (ordinal), or null.
    static Ref<BundleRecord> Find(const Ref<brisol::String>& contentVersion, const Ref<brisol::String>& bundleName);
    // Writes the records as a signed table under the data folder: a tool for
    // while the game is being built.
    static void Save();
    static Ref<RecordList> Records();
    static GameLogger& Logger();
};
} // namespace Game
