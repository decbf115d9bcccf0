/*
 * Keeps the player's progress in memory and stores it as a JSON document inside an envelope with a
 * digest. Awake fills the character list and loads the stored files; Start then reads the content
 * tables, prepares the player's record and raises the ready flag. A load tries a main file, then
 * its backup, and falls back to defaults when reading raised and neither was applied. A save
 * writes the same text to two paths, which gives the next load its backup.
 */
#include "game/services/StateRegistry.h"

#include "game/common/GameNames.h"
#include "game/common/SaveNames.h"
#include "game/data/JsonText.h"
#include "game/data/CharacterTable.h"
#include "game/data/ContentManager.h"
#include "game/data/LevelTable.h"
#include "game/data/RecordFields.h"
#include "game/data/SaveDigest.h"
#include "game/data/ShopCatalog.h"
#include "game/data/WholeFile.h"
#include "game/services/NamedEntryCatalog.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/File.h"
#include "scriptapi/Application.h"
#include "scriptapi/Random.h"

#include <fstream>
#include <sstream>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<StateRegistry>> s_Instance;
brisol::ClassStatic<bool> s_Ready(false);
// Raised by Load and checked by Save, so a registry that has not looked at the stored files yet
// cannot overwrite them.
brisol::ClassStatic<bool> s_Loaded(false);

Ref<brisol::String> Utf8(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

bool Exists(const std::string& path)
{
    return brisol::File::Exists(Utf8(path));
}

std::string MessageOf(const brisol::ScriptException& raised)
{
    return brisol::StringToUTF8(raised.GetException()->m_Message.Get());
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are stored, without line ending conversion, so a copy
    // made from them is exact.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The file's JSON as an envelope; null for text that is no dictionary.
Ref<JsonObject> ReadEnvelope(const std::string& path)
{
    return AsJsonObject(JsonText::Deserialize(brisol::File::ReadAllText(Utf8(path)).Get()));
}

// The envelope's data entry, which must be a dictionary.
Ref<JsonObject> DocumentOf(const Ref<JsonObject>& envelope)
{
    Ref<brisol::Object> data = envelope->get_Item(Key(kDigestDataKey));
    Ref<JsonObject> document = AsJsonObject(data);
    // Raising instead of returning null makes Load treat a malformed data entry as an unreadable
    // file and turn to the backup.
    if (document.IsNull())
        brisol::RaiseInvalidCast(data.IsNull() ? brisol::ClassOf<brisol::Object>() : data->GetClass(),
                                 brisol::ClassOf<JsonObject>());
    return document;
}
} // namespace

BRISOL_REGISTER(StateRegistry, "Bilm", "Game")
void StateRegistry::Bind(brisol::ClassBuilder<StateRegistry>& c)
{
    c.Field("LegacyFileNameA", &StateRegistry::LegacyFileNameA);
    c.Field("LegacyFileNameB", &StateRegistry::LegacyFileNameB);
    c.Field("Records", &StateRegistry::Records);
    c.Field("CharacterOrder", &StateRegistry::CharacterOrder);
    c.Field("Characters", &StateRegistry::Characters);
    c.Field("CharacterLooks", &StateRegistry::CharacterLooks);
    c.Field("DocumentFlag", &StateRegistry::DocumentFlag);
    c.Method<&StateRegistry::GetPlayerRecord>("GetPlayerRecord");
    c.Method<&StateRegistry::Load>("Load");
    c.Method<&StateRegistry::Save>("Save");
}

GameLogger& StateRegistry::Logger()
{
    static GameLogger logger("Game.StateRegistry");
    return logger;
}

Ref<StateRegistry> StateRegistry::Instance()
{
    return *s_Instance;
}

void StateRegistry::BecomeInstance()
{
    // The latest caller takes over as the instance; an earlier one is replaced without notice.
    s_Instance = Ref<StateRegistry>(this);
}

bool StateRegistry::IsReady()
{
    return *s_Ready;
}

void StateRegistry::ctor()
{
    Records = brisol::New<RecordList>();
    CharacterOrder = brisol::New<IndexList>();
    Characters = brisol::New<CharacterList>();
    CharacterLooks = brisol::New<LookList>();
}

void StateRegistry::Awake()
{
    BecomeInstance();
    // The characters must be in place before Load, because saved states are applied by position to
    // characters that already exist. A list that is already filled is kept.
    if (Characters->get_Count() == 0)
        LoadShippedCharacters(Logger(), Characters);
    Load();
}

void StateRegistry::Start()
{
    ContentManager::LoadChallengeFile(ContentManager::Objectives(), kObjectiveTableName);
    ContentManager::LoadChallengeFile(ContentManager::Achievements(), kAchievementTableName);
    LevelTable::Load();
    ShopCatalog::Load();
    NamedEntryCatalog::Load();
    Ref<StateRecord> player = GetPlayerRecord();
    // The slots' draws leave the scripts' random sequence where the game's
    // start seeded it, so the seed it stored still plays the same runs.
    const int32_t seed = OrvexEngine::Random::get_seed();
    player->UpdateChallengeSlots();
    OrvexEngine::Random::set_seed(seed);
    for (int32_t index = 0; index < ContentManager::Achievements()->get_Count(); ++index)
        player->TrackAchievement(index);
    for (int32_t position = 0; position < CharacterOrder->get_Count(); ++position)
    {
        const int32_t index = CharacterOrder->get_Item(position);
        // A bad index or an empty slot is skipped but still uses up its position. The order {2, 0}
        // gives character 2 the sort order 0 and character 0 the sort order 10.
        if (index >= 0 && index < Characters->get_Count() && !Characters->get_Item(index).IsNull())
            Characters->get_Item(index)->set_SortOrder(position * 10);
    }
    // Raised last, so whoever sees IsReady return true finds the tables, the challenge slots and
    // the sort orders done.
    s_Ready = true;
}

std::string StateRegistry::GetSavePathA() const
{
    return PersistentFilePath(kSaveFileA);
}

std::string StateRegistry::GetSavePathB() const
{
    return PersistentFilePath(kSaveFileB);
}

std::string StateRegistry::GetLegacyPathA() const
{
    return PersistentFilePath(LegacyFileNameA.IsNull() ? "" : brisol::StringToUTF8(LegacyFileNameA.Get()));
}

std::string StateRegistry::GetLegacyPathB() const
{
    return PersistentFilePath(LegacyFileNameB.IsNull() ? "" : brisol::StringToUTF8(LegacyFileNameB.Get()));
}

Ref<StateRecord> StateRegistry::GetPlayerRecord()
{
    // Id 1 is the player's record; when it is missing, the stored files are loaded before a blank
    // record is made.
    return GetOrCreateRecord(1, true);
}

Ref<StateRecord> StateRegistry::FindRecord(int32_t id)
{
    if (Records.IsNull())
        return nullptr;
    for (int32_t index = 0; index < Records->get_Count(); ++index)
    {
        if (Records->get_Item(index)->Id == id)
            return Records->get_Item(index);
    }
    return nullptr;
}

Ref<StateRecord> StateRegistry::GetOrCreateRecord(int32_t id, bool loadWhenMissing)
{
    Ref<StateRecord> record = FindRecord(id);
    // Load and ApplyDocument pass false here. With true, a missing record would make Load call
    // itself again.
    if (record.IsNull() && loadWhenMissing)
    {
        Load();
        record = FindRecord(id);
    }
    if (record.IsNull())
    {
        record = brisol::New<StateRecord>();
        record->ctor(id);
        Records->Add(record);
    }
    return record;
}

bool StateRegistry::Load()
{
    s_Loaded = true;
    // Stays up while the files are read, so if an exception of another kind leaves this method
    // early, the next save still copies the stored files aside first.
    m_KeepFilesAside = true;
    // In order of preference: the current pair, then the legacy pair. The first file that exists
    // is read as the main file, and the second of its pair serves as the backup.
    const std::string candidates[] = {GetSavePathA(), GetSavePathB(), GetLegacyPathA(), GetLegacyPathB()};
    int32_t first = 0;
    while (first < 4 && !Exists(candidates[first]))
        ++first;
    bool readRaised = false;
    bool result = false;
    // A file that is not applied, with no backup behind it, migrates nothing.
    bool migrate = first < 4;
    if (first < 4)
    {
        const bool legacy = first >= 2;
        // A file that raises while it is read counts as one that fails its
        // check: the backup stands in for it.
        try
        {
            result = ApplyMainFile(candidates[first], legacy);
        }
        catch (const brisol::ScriptException& raised)
        {
            readRaised = true;
            Logger().Warning("The save file cannot be read: " + MessageOf(raised));
        }
        // If the second current file is the only one there, first is 1 and this names the same
        // file again. It then gets a second reading under the backup's looser digest rule.
        const std::string& second = legacy ? candidates[3] : candidates[1];
        if (!result && !Exists(second))
        {
            migrate = false;
            if (readRaised)
                Logger().Error("The save file has no backup; the progress starts from the defaults");
        }
        else if (!result)
        {
            try
            {
                result = ApplyBackupFile(second, legacy);
            }
            catch (const brisol::ScriptException& raised)
            {
                readRaised = true;
                result = false;
                Logger().Error("The backup save file cannot be read (" + MessageOf(raised) +
                               "); the progress starts from the defaults");
            }
        }
    }
    // What a file that raised left half read is no progress of the player's.
    if (readRaised && !result)
        ResetToDefaults();
    // This check has to come before the player's record is created below, or it would always find
    // one. After a reset the records are empty, so nothing is migrated.
    if (migrate && !FindRecord(1).IsNull())
    {
        MigrateEnvironment();
        MigrateBundleCache();
    }
    GetOrCreateRecord(1, false);
    // Remembered even when the backup stood in for the file that raised, since the next save
    // overwrites both.
    m_KeepFilesAside = readRaised;
    // False also when there was no file at all, as on a first start.
    return result;
}

bool StateRegistry::ApplyMainFile(const std::string& path, bool legacy)
{
    Ref<JsonObject> envelope = ReadEnvelope(path);
    if (!SaveDigest::Verify(envelope))
        return false;
    Ref<JsonObject> document = DocumentOf(envelope);
    Ref<brisol::Object> format;
    // Unlike a digest mismatch, a missing format entry rules out the backup as well.
    if (!TryGetEntry(document, kSaveFormatKey, format))
        return false;
    const int64_t number = Int64Of(format);
    // The legacy format is accepted from the legacy paths alone. The document is applied last, so
    // a file refused for its format has changed no records or characters.
    return (number == SaveFormat || (number == LegacyFormat && legacy)) && ApplyDocument(document);
}

// The backup is applied even when its digest does not match; only a file of
// the current format (or an older one that wrote digests) says so.
bool StateRegistry::ApplyBackupFile(const std::string& path, bool legacy)
{
    Ref<JsonObject> backup = ReadEnvelope(path);
    // An empty document stands in for a file that is no dictionary, so the lookups below find
    // nothing and the backup is refused.
    Ref<JsonObject> document = backup.IsNull() ? NewJsonObject() : DocumentOf(backup);
    Ref<brisol::Object> format;
    const bool hasFormat = TryGetEntry(document, kSaveFormatKey, format);
    // A document without a format entry counts as current here, so that a digest mismatch is still
    // logged; hasFormat then refuses it in the last line.
    const int64_t number = backup.IsNull() ? 0 : hasFormat ? Int64Of(format) : SaveFormat;
    Ref<brisol::Object> unused;
    if (!SaveDigest::Verify(backup) &&
        (number >= SaveFormat || TryGetEntry(document, kSaveConsumablesTextKey, unused)))
        Logger().Error("The backup save file fails its digest check; it is applied all the same");
    return hasFormat && (number == SaveFormat || (number == LegacyFormat && legacy)) && ApplyDocument(document);
}

void StateRegistry::LoadChallengeListsWhenEmpty()
{
    // The first load runs in Awake, before Start reads these tables. A list that already has
    // entries is not read again.
    if (ContentManager::Objectives()->get_Count() == 0)
        ContentManager::LoadChallengeFile(ContentManager::Objectives(), kObjectiveTableName);
    if (ContentManager::Achievements()->get_Count() == 0)
        ContentManager::LoadChallengeFile(ContentManager::Achievements(), kAchievementTableName);
}

void StateRegistry::ResetToDefaults()
{
    // The records are dropped here, not set to defaults; Load makes a new player record before it
    // returns.
    Records->Clear();
    for (int32_t index = 0; index < Characters->get_Count(); ++index)
        Characters->get_Item(index)->Reset();
    DocumentFlag = false;
}

// True only when both the records and the characters were found as lists. What was applied before
// a false result or a raised exception stays in place, and it is up to Load to try the backup or
// reset.
bool StateRegistry::ApplyDocument(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    bool recordsRead = false;
    if (TryGetEntry(document, kSaveRecordsKey, value) && !AsJsonList(value).IsNull())
    {
        Ref<JsonList> items = AsJsonList(value);
        // A record keeps only the saved objectives the objective list still
        // holds, so the lists come before the records are read.
        LoadChallengeListsWhenEmpty();
        // Cleared only once a records list is known to be there; a document without one leaves the
        // present records alone.
        Records->Clear();
        for (int32_t index = 0; index < items->get_Count(); ++index)
        {
            Ref<JsonObject> item = AsJsonObject(items->get_Item(index));
            // One entry that is no dictionary fails the whole document, so the list is not
            // accepted with a gap in it.
            if (item.IsNull())
                brisol::RaiseInvalidCast(brisol::ClassOf<brisol::Object>(), brisol::ClassOf<JsonObject>());
            Ref<StateRecord> record = brisol::New<StateRecord>();
            record->ctor(item);
            Records->Add(record);
        }
        recordsRead = true;
    }
    // The saved records may lack id 1, and the steps below need the player's record.
    Ref<StateRecord> player = GetOrCreateRecord(1, false);
    if (recordsRead)
    {
        ContentManager::BuildAchievementIndex(player);
        ContentManager::ApplyObjectiveProgress(player);
    }
    // A document without this entry leaves the flag as it was.
    if (TryGetEntry(document, kSaveDocumentFlagKey, value))
        DocumentFlag = BooleanOf(value);
    if (!TryGetEntry(document, kSaveCharactersKey, value) || AsJsonList(value).IsNull())
        return false;
    Ref<JsonList> characters = AsJsonList(value);
    // States and characters are paired by position up to the shorter list. With five saved states
    // and three characters the last two states are ignored; with three states and five characters
    // the last two characters keep what they have.
    for (int32_t index = 0; index < characters->get_Count() && index < Characters->get_Count(); ++index)
        Characters->get_Item(index)->ApplySavedState(AsJsonObject(characters->get_Item(index)));
    return recordsRead;
}

Ref<JsonObject> StateRegistry::BuildDocument()
{
    Ref<JsonObject> document = NewJsonObject();
    // The current format number is written whichever format was loaded, so a legacy document moves
    // to the current one with its first save.
    document->Add(Key(kSaveFormatKey), BoxedInt(SaveFormat));
    Ref<JsonList> records = NewJsonList();
    for (int32_t index = 0; index < Records->get_Count(); ++index)
        records->Add(Records->get_Item(index)->ToDictionary());
    document->Add(Key(kSaveRecordsKey), records);
    Ref<JsonList> characters = NewJsonList();
    for (int32_t index = 0; index < Characters->get_Count(); ++index)
        characters->Add(Characters->get_Item(index)->ToDictionary());
    document->Add(Key(kSaveCharactersKey), characters);
    Ref<JsonList> counts = NewJsonList();
    Ref<StateRecord::IntList> held = GetPlayerRecord()->ConsumableCounts;
    for (int32_t index = 0; index < held->get_Count(); ++index)
        counts->Add(BoxedInt(held->get_Item(index)));
    // Stored as one JSON text, not as a nested list. ApplyDocument does not read it;
    // ApplyBackupFile takes its presence as a sign that the file was written with a digest.
    document->Add(Key(kSaveConsumablesTextKey), JsonText::Serialize(counts));
    document->Add(Key(kSaveDocumentFlagKey), BoxedBoolean(DocumentFlag));
    return document;
}

// A stored file that raised while it was read may still hold progress the
// records lack; both stored files are copied aside once, so the next save
// cannot be the end of what they hold.
void StateRegistry::KeepStoredFilesAside()
{
    for (const std::string& path : {GetSavePathA(), GetSavePathB()})
    {
        if (!Exists(path))
            continue;
        const std::string aside = path + kSaveAsideSuffix;
        std::string error;
        if (WriteWholeFile(aside, ReadBytes(path), &error))
            Logger().Error("The save file could not be read in full; it is kept at " + aside);
        else
            Logger().Error("The save file could not be read in full nor kept aside: " + error);
    }
    // Lowered whether or not the copies succeeded, so a later save does not replace them with
    // newer files. A copy that failed does not hold up the save either.
    m_KeepFilesAside = false;
}

void StateRegistry::Save()
{
    if (!*s_Loaded)
        return;
    if (m_KeepFilesAside)
        KeepStoredFilesAside();
    // Brought up to date before the document is built, so that this save already contains the
    // progress; outside play it is left alone.
    if (OrvexEngine::Application::get_isPlaying())
        GetOrCreateRecord(1, true)->UpdateAchievementProgress();
    const std::string text = JsonCodec::SerializeUTF8(SaveDigest::Wrap(BuildDocument()));
    for (const std::string& path : {GetSavePathA(), GetSavePathB()})
    {
        std::string error;
        if (!WriteWholeFile(path, text, &error))
        {
            Logger().WarningFormat("The game could not be saved: {0}", Utf8(error));
            // Stopping at the first failure leaves the second file with the previous save when the
            // first cannot be written, and keeps the legacy files too.
            return;
        }
    }
    // The legacy files go only after both current files are written, so there is no moment without
    // a stored copy.
    for (const std::string& path : {GetLegacyPathA(), GetLegacyPathB()})
    {
        if (Exists(path))
            brisol::File::Delete(Utf8(path));
    }
}

void StateRegistry::ResetAll()
{
    for (int32_t index = 0; index < Characters->get_Count(); ++index)
        Characters->get_Item(index)->Reset();
    // The records stay in the list and take their defaults in place, so references to them remain
    // good. The stored files do not change until the next save.
    for (int32_t index = 0; index < Records->get_Count(); ++index)
        Records->get_Item(index)->ApplyDefaults();
}
} // namespace Game
