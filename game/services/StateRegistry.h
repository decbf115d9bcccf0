#pragma once

// The player's progress during play and on the device: the state records
// (only the player record, id 1, is used), the playable characters and the
// tuning values of the player stats. It loads the save file when it wakes
// (main file, then its backup, then the files of an earlier version) and
// writes the whole document, digest-wrapped, to both current files on every
// save, removing the earlier version's files.

#include "game/data/CharacterDefinition.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/StateRecord.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
class StateRegistry : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StateRegistry, OrvexEngine::MonoBehaviour)

public:
    using RecordList = brisol::List<Ref<StateRecord>>;
    using CharacterList = brisol::List<Ref<CharacterDefinition>>;
    using IndexList = brisol::List<int32_t>;

    static constexpr int32_t SaveFormat = 8;
    static constexpr int32_t LegacyFormat = 7;

    void ctor();
    void Awake();
    void Start();

    Ref<StateRecord> GetPlayerRecord();
    // The record with the id; a missing one is loaded first when asked,
    // else created. Never null.
    Ref<StateRecord> GetOrCreateRecord(int32_t id, bool loadWhenMissing);
    Ref<StateRecord> FindRecord(int32_t id);
    // True when a save document was applied. A document that cannot be
    // read raises; the files it came from are kept aside at the next save.
    bool Load();
    void Save();
    bool ApplyDocument(const Ref<JsonObject>& document);
    void ResetAll();

    std::string GetSavePathA() const;
    std::string GetSavePathB() const;
    std::string GetLegacyPathA() const;
    std::string GetLegacyPathB() const;

    static Ref<StateRegistry> Instance();
    static bool IsReady();
    static GameLogger& Logger();

    Ref<brisol::String> LegacyFileNameA;
    Ref<brisol::String> LegacyFileNameB;
    Ref<RecordList> Records;
    Ref<IndexList> CharacterOrder;
    Ref<CharacterList> Characters;
    bool NewBestScore = false;
    bool NewBestRunCoins = false;
    bool NewBestRunGems = false;
    bool NewBestRunTally = false;
    bool DocumentFlag = false;

private:
    Ref<JsonObject> BuildDocument();
    void KeepStoredFilesAside();

    // Set while a load is under way: still set after a load that raised, so
    // the stored files are copied before a save overwrites them.
    bool m_LoadUnfinished = false;
};
} // namespace Game
