// The content texts the game reads from outside bytes, on arbitrary bytes:
// the cached version table's file, the bundle records, the content
// catalogue's document and a bundle's asset list. Each ends in its own
// warnings and defaults, never in a crash; a table that reads writes a text
// that reads back to the same text.
#include "FuzzSupport.h"

#include "game/common/GameClasses.h"
#include "game/data/BundleManager.h"
#include "game/data/JsonText.h"
#include "game/gameplay/CachedVersionTable.h"
#include "game/services/BundleRecordCatalog.h"
#include "game/services/HttpHelper.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        fuzz::SetUpProcess(false);
        // The warnings the texts cause go nowhere (no engine log here), so
        // every reader runs its fault paths to their end.
        RegisterInternalCall("OrvexEngine.DebugLogHandler::Internal_Log",
                             +[](int32_t, brisol::String*, brisol::Object*) {});
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        return true;
    }();
    (void)ready;
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(bytes.data(), bytes.size());

    brisol::Ref<Game::CachedVersionTable> table = brisol::New<Game::CachedVersionTable>();
    if (table->FromJson(text))
    {
        const std::string written = brisol::StringToUTF8(table->ToJson().Get());
        brisol::Ref<Game::CachedVersionTable> reread = brisol::New<Game::CachedVersionTable>();
        if (!reread->FromJson(brisol::NewStringFromUTF8(written.c_str())) ||
            brisol::StringToUTF8(reread->ToJson().Get()) != written)
            std::abort();
    }

    Game::BundleRecordCatalog::LoadFromText(text);

    brisol::Ref<Game::HttpHelper> helper = brisol::New<Game::HttpHelper>();
    try
    {
        helper->OnCatalogueText(nullptr, true, Game::JsonText::Deserialize(text.Get()));
        for (const char* name : {"world2", "promo"})
        {
            helper->catalogue->GetLatestVersion(brisol::NewStringFromUTF8(name));
            helper->catalogue->GetLatestUrl(brisol::NewStringFromUTF8(name));
        }
    }
    catch (const brisol::ScriptException&)
    {
        // The codec's own FormatException for a broken "\u" escape.
    }

    for (const std::string& name : Game::BundleManager::ParseAssetList(bytes))
        if (name.find('\n') != std::string::npos || name.find_first_not_of(" \t\r\v\f") == std::string::npos)
            std::abort();
    return 0;
}
