// The player's download caches and account index on arbitrary stored bytes:
// the bytes are read as the challenge file, the offer file and the account's
// index file in turn (never raising), and, read as JSON, an offer and a reply
// document. Reading a reply may end in the caches' own errors, never in a
// crash; an offer that builds writes a text that, read and built again,
// writes the same text.
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerInternalCallList.h"

#include "game/common/GameClasses.h"
#include "game/common/ServerNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/JsonText.h"
#include "game/data/ShopOfferCache.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <cstdlib>
#include <string>

namespace
{
using brisol::Ref;

template <typename Action>
void Guarded(Action&& action)
{
    try
    {
        action();
    }
    catch (const brisol::ScriptException&)
    {
    }
}

// The readers of the data folder's files take whatever a file holds.
template <typename Action>
void NeverRaising(Action&& action)
{
    try
    {
        action();
    }
    catch (const brisol::ScriptException&)
    {
        std::abort();
    }
}

std::string OfferText(const Ref<Game::JsonObject>& record)
{
    return brisol::StringToUTF8(brisol::New<Game::ShopOffer>(record)->ToJson().Get());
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
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const Ref<brisol::String> text = brisol::NewStringFromUTF8(bytes.data(), bytes.size());
    Ref<Game::ChallengeCache> challenges = brisol::New<Game::ChallengeCache>();
    NeverRaising([&] { challenges->ReadFileText(text); });
    Ref<Game::ShopOfferCache> offers = brisol::New<Game::ShopOfferCache>();
    NeverRaising([&] { offers->LoadFromText(text); });
    Ref<Game::PlayerAccount> account = brisol::New<Game::PlayerAccount>();
    account->Logger = std::make_shared<Game::GameLogger>("fuzz");
    NeverRaising([&] { account->LoadIndexText(text); });

    Ref<Game::JsonObject> document;
    Guarded(
        [&]
        {
            document = Game::AsJsonObject(
                Game::JsonText::Deserialize(brisol::NewStringFromUTF8(bytes.data(), bytes.size()).Get()));
        });
    if (document.IsNull())
        return 0;
    Guarded([&] { challenges->ApplyRequestReply(document); });
    std::string once;
    std::string twice;
    try
    {
        once = OfferText(document);
        twice = OfferText(
            Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(once.c_str()).Get())));
    }
    catch (const brisol::ScriptException&)
    {
        return 0;
    }
    if (once != twice)
        std::abort();
    return 0;
}
