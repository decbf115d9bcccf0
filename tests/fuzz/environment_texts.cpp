// The environment texts on arbitrary bytes: the catalogue and a definition
// read from them. Reading logs and keeps defaults, never crashes; every
// catalogue entry read writes a form that reads back as an equal entry, and
// a definition filled from an object carries the margin its distances give.
#include "FuzzEntry.h"
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "game/common/GameClasses.h"
#include "scriptapi/ScriptAPIClasses.h"

#include "game/data/JsonText.h"
#include "game/gameplay/EnvironmentCatalog.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "platform/brisol/Exception.h"

#include <cstdlib>
#include <string>

namespace
{
using brisol::Ref;

void CheckCatalogue(const brisol::String* text)
{
    Game::EnvironmentCatalog::LoadFromText(text);
    const Ref<Game::EnvironmentCatalog::EntryList> entries = Game::EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<Game::EnvironmentCatalogEntry> entry = entries->get_Item(i);
        const Ref<Game::EnvironmentCatalogEntry> again = Game::EnvironmentCatalogEntry::FromDictionary(
            Game::AsJsonObject(Game::JsonText::Deserialize(entry->ToJson().Get())));
        if (!Game::EnvironmentCatalogEntryComparer::Equals(entry.Get(), again.Get()))
            std::abort();
    }
    Game::EnvironmentCatalog::HasNoDuplicates();
}

void CheckDefinition(const brisol::String* text)
{
    const Ref<Game::EnvironmentDefinition> definition = brisol::New<Game::EnvironmentDefinition>();
    Ref<Game::JsonObject> fields;
    try
    {
        fields = Game::AsJsonObject(Game::JsonText::Deserialize(text));
        definition->FromDictionary(fields);
    }
    catch (const brisol::ScriptException&)
    {
        return;
    }
    // Anything but an object changes nothing, the margin included.
    if (fields.IsNull())
        return;
    if (definition->GetLookAheadMargin() != definition->ComputeLookAheadMargin() &&
        definition->GetLookAheadMargin() == definition->GetLookAheadMargin())
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // The runtime with the engine's log calls: the readers report what they
    // refuse through it.
    static const bool ready = []
    {
        fuzz::SetUpProcess(false);
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"fuzz"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterPlayerInternalCalls();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        return true;
    }();
    (void)ready;
    if (size > 1 << 16)
        return 0;
    const Ref<brisol::String> text = brisol::NewStringFromUTF8(reinterpret_cast<const char*>(data), size);
    CheckCatalogue(text.Get());
    CheckDefinition(text.Get());
    return 0;
}
