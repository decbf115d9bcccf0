// Server profiles from arbitrary text, as the profile reply brings them. A
// text that is no JSON dictionary, or whose model does not read, is refused
// and the player keeps the record of a new player. A model that reads is
// restored into a new player's record and saved: the restore never raises,
// the save always loads again into a player record, and a record saved and
// loaded once more writes the same text. The record's progress then goes
// into the live model, which writes its JSON without raising.
#include "FuzzEntry.h"
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "game/common/GameClasses.h"
#include "game/common/SaveNames.h"
#include "game/data/CharacterDefinition.h"
#include "game/data/ConfigModel.h"
#include "game/data/JsonText.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/WholeFile.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using brisol::Ref;

std::string RecordText(const Ref<Game::StateRegistry>& registry)
{
    return Game::JsonCodec::SerializeUTF8(Ref<brisol::Object>(registry->GetPlayerRecord()->ToDictionary().Get()));
}

// A registry woken on the save files as they are (none: a new player).
Ref<Game::StateRegistry> LoadedRegistry()
{
    Ref<Game::StateRegistry> registry = brisol::New<Game::StateRegistry>();
    for (int32_t id : {0, 1})
    {
        Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>();
        character->ctor(id);
        registry->Characters->Add(character);
    }
    registry->Awake();
    if (registry->FindRecord(1).IsNull())
        std::abort();
    return registry;
}

Ref<Game::ConfigModel> ModelOf(const std::string& json)
{
    try
    {
        const Ref<brisol::Object> parsed =
            Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json.data(), json.size()).Get());
        if (Game::AsJsonObject(parsed).IsNull())
            return nullptr;
        return Game::RemoteInitManager::CreateModel(parsed);
    }
    catch (const brisol::ScriptException&)
    {
        return nullptr;
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // The runtime with the engine's calls the registry makes, a bundle
    // naming the running version and the persistent data folder below this
    // process's own home.
    static const bool ready = []
    {
        const std::string home = fuzz::SetUpProcess(true);
        static const std::string bundle = home + "/bundle";
        std::filesystem::create_directories(bundle);
        std::ofstream(bundle + "/Info.txt") << "CFBundleVersion = 1.4.2\n";
        static const char* arguments[] = {"fuzz", "--bundle", bundle.c_str()};
        foundation::SetProcessArguments(3, arguments);
        ScriptExceptionsAreUnhandled = false;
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
    const std::string json(reinterpret_cast<const char*>(data), size);
    const Ref<Game::ConfigModel> profile = ModelOf(json);
    if (profile.IsNull())
        return 0;

    for (const char* name : {Game::kSaveFileA, Game::kSaveFileB})
        std::filesystem::remove(Game::PersistentFilePath(name));
    try
    {
        const Ref<Game::StateRegistry> registry = LoadedRegistry();
        Ref<Game::RemoteInitManager> remote = brisol::New<Game::RemoteInitManager>();
        remote->ServerProfile = profile;
        remote->Model = ModelOf(json);
        remote->OnRestoreAccepted();

        const std::string once = RecordText(LoadedRegistry());
        const Ref<Game::StateRegistry> reloaded = LoadedRegistry();
        reloaded->Save();
        if (RecordText(LoadedRegistry()) != once)
            std::abort();

        remote->UploadProfile();
        if (remote->Model->ToJson().IsNull())
            std::abort();
    }
    catch (const brisol::ScriptException&)
    {
        std::abort();
    }
    return 0;
}
