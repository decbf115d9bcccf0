// The game's records on arbitrary downloaded or stored text. First the bytes
// are the save files the state registry loads (the main file, and after a NUL
// byte its backup; a leading byte 1 makes them an earlier version's files):
// loading never raises and always leaves a player record. Then the text is
// read as JSON and every record kind is built from it (as its date, key =
// value and table readers would meet it). Building may end in the records'
// own errors, never in a crash; a record built writes a dictionary that,
// written as text and read again, builds a record writing the same text.
#include "FuzzEntry.h"
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "game/common/GameClasses.h"
#include "game/common/SaveNames.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/ScriptAPIClasses.h"

#include "game/data/ChallengeDefinition.h"
#include "game/data/CharacterDefinition.h"
#include "game/data/CharacterTable.h"
#include "game/data/ConfigModel.h"
#include "game/data/ContentManager.h"
#include "game/data/DownloadRecord.h"
#include "game/data/JsonText.h"
#include "game/data/KeyValueTextReader.h"
#include "game/data/LevelTable.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/ShopCatalog.h"
#include "game/data/StateRecord.h"
#include "game/data/WholeFile.h"
#include "game/services/ItemCatalog.h"
#include "game/services/ItemKinds.h"
#include "game/services/NamedEntryCatalog.h"
#include "game/services/PowerUp.h"
#include "game/services/PowerUpBoost.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
using brisol::Ref;
using Game::JsonObject;

std::string Written(const Ref<JsonObject>& record)
{
    return Game::JsonCodec::SerializeUTF8(Ref<brisol::Object>(record.Get()));
}

Ref<JsonObject> Reread(const std::string& text)
{
    return Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(text.c_str()).Get()));
}

// Builds a record's dictionary from the tree. A record that builds writes a
// text that, read and built again (once its older keys have become current
// ones), keeps writing the same text.
void RoundTrip(const Ref<JsonObject>& tree,
               const std::function<Ref<JsonObject>(const Ref<JsonObject>&)>& build)
{
    std::string once;
    std::string twice;
    std::string thrice;
    try
    {
        once = Written(build(tree));
        twice = Written(build(Reread(once)));
        thrice = Written(build(Reread(twice)));
    }
    catch (const brisol::ScriptException&)
    {
        return;
    }
    if (thrice != twice)
        std::abort();
}

constexpr char kLegacyA[] = "legacy-a.json";
constexpr char kLegacyB[] = "legacy-b.json";

// The registry's save files under the persistent data folder: written as the
// input says, or removed.
void PlaceSaveFiles(const std::string& bytes)
{
    const std::string folder = Game::PersistentFilePath("");
    const bool legacy = !bytes.empty() && bytes[0] == 1;
    const std::string files = bytes.substr(legacy ? 1 : 0);
    const size_t split = files.find('\0');
    const std::string names[] = {legacy ? kLegacyA : Game::kSaveFileA, legacy ? kLegacyB : Game::kSaveFileB};
    for (const char* name : {Game::kSaveFileA, Game::kSaveFileB, kLegacyA, kLegacyB})
        std::filesystem::remove(folder + name);
    std::ofstream(folder + names[0], std::ios::binary) << files.substr(0, split);
    if (split != std::string::npos)
        std::ofstream(folder + names[1], std::ios::binary) << files.substr(split + 1);
}

void LoadSaveFiles(const std::string& bytes)
{
    PlaceSaveFiles(bytes);
    Ref<Game::StateRegistry> registry = brisol::New<Game::StateRegistry>();
    registry->LegacyFileNameA = brisol::NewStringFromUTF8(kLegacyA);
    registry->LegacyFileNameB = brisol::NewStringFromUTF8(kLegacyB);
    for (int32_t id : {0, 1})
    {
        Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>();
        character->ctor(id);
        registry->Characters->Add(character);
    }
    try
    {
        registry->Load();
    }
    catch (const brisol::ScriptException&)
    {
        std::abort();
    }
    if (registry->FindRecord(1).IsNull())
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // The runtime with the engine's calls the registry makes: the persistent
    // data folder, below this process's own home.
    static const bool ready = []
    {
        fuzz::SetUpProcess(true);
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"fuzz"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterPlayerInternalCalls();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        return !Game::PersistentFilePath("").empty();
    }();
    if (!ready)
        std::abort();
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadSaveFiles(bytes);
    Game::KeyValueTextReader(bytes).ReadAll();
    brisol::DateTime date{};
    if (brisol::DateTime::TryParse(bytes, date) && date.ToString() != bytes)
        std::abort();

    Ref<brisol::Object> parsed;
    try
    {
        parsed = Game::JsonText::Deserialize(brisol::NewStringFromUTF8(bytes.data(), bytes.size()).Get());
    }
    catch (const brisol::ScriptException&)
    {
        return 0;
    }
    if (Ref<brisol::String> text = Game::AsJsonString(parsed))
    {
        // Tables arrive as text: each loader takes what the resource would hold.
        try
        {
            Game::UpgradeDefinition::LoadFromText(text);
            Game::LevelTable::LoadFromText(text);
            Game::ShopCatalog::LoadFromText(text);
            Game::NamedEntryCatalog::LoadFromText(text);
            Game::PowerUpCatalog::LoadFromText(text);
            Game::ItemCatalog::LoadFromText(text);
            Game::ContentManager::LoadChallengeText(Game::ContentManager::Objectives(), text);
            Game::LoadCharacterTable(text, brisol::New<Game::CharacterList>());
        }
        catch (const brisol::ScriptException&)
        {
        }
    }
    const Ref<JsonObject> tree = Game::AsJsonObject(parsed);
    if (tree.IsNull())
        return 0;
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::ChallengeDefinition>(record)->ToDictionaryFor(1); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::ObjectiveDefinition>(record)->ToFullDictionary(true); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::CharacterDefinition>(record)->ToDictionary(); });
    RoundTrip(
        tree, [](const Ref<JsonObject>& record)
        { return Reread(brisol::StringToUTF8(brisol::New<Game::DownloadRecord>(record)->ToJson().Get())); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::UpgradeDefinition>(record)->ToDictionary(); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::PowerUpBoost>(record)->ToDictionary(); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::PowerUp>(record)->ToDictionary(); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::StateRecord>(record)->ToDictionary(); });
    RoundTrip(tree, [](const Ref<JsonObject>& record)
              { return brisol::New<Game::ConfigModel>(record)->ToDictionary(); });
    RoundTrip(tree,
              [](const Ref<JsonObject>& record)
              {
                  Ref<Game::ItemDefinition> item = brisol::New<Game::HeadStartItem>();
                  item->FromDictionary(record);
                  return item->ToDictionary();
              });
    RoundTrip(tree,
              [](const Ref<JsonObject>& record)
              {
                  Ref<Game::ShopEntry> entry = brisol::New<Game::ShopEntry>();
                  entry->FromDictionary(record);
                  return entry->ToDictionary();
              });
    RoundTrip(tree,
              [](const Ref<JsonObject>& record)
              {
                  Ref<Game::LevelRow> row = brisol::New<Game::LevelRow>();
                  row->FromDictionary(record);
                  return row->ToDictionary();
              });
    return 0;
}
