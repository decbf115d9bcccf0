/*
 * Commands for languages, bundles, the platform services and deliberately raised errors. Those
 * with an argument split the line again and read word 1, since word 0 is the command's own name.
 * Outcomes reach the user through the console text, and the returned flag is separate from it:
 * some commands return true even when they only explain why nothing was done.
 */
#include "game/common/DebugCommandNames.h"
#include "game/common/LanguageNames.h"
#include "game/data/BundleManager.h"
#include "game/data/ConfigModel.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/data/RemoteInitManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/hud/DebugConsoleLine.h"
#include "game/hud/GameDebugCommands.h"
#include "game/hud/GameDebugConsole.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

namespace Game::DebugCommands
{
namespace
{
using brisol::Ref;

constexpr int32_t kNotReachable = 0;

// Turns a null string into an empty one, so a missing value can be joined into a longer text.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text ? text->ToUTF8() : std::string();
}
} // namespace

// Looks the second word up in the language table by its code, then hands the service the row's
// name, not the code. The match is case-sensitive. An unknown code returns false and leaves the
// console text as it was.
bool Language(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        GameDebugConsole::SetText(DebugText::kLanguageUsage);
        return false;
    }
    for (const LanguageRow& language : kLanguages)
    {
        if (DebugConsoleLine::Utf8(words.Word(1).Get()) == language.code)
        {
            LocalizationService::GetOrCreate()->set_currentLanguage(brisol::NewStringFromUTF8(language.name));
            return true;
        }
    }
    return false;
}

bool Bundle(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        GameDebugConsole::SetText(DebugText::kBundleUsage);
        return false;
    }
    // The position in the table decides the bundle: the match at position k asks the environment
    // manager for key kDebugBundleFirstKey + k, so the third name uses the first key plus 2.
    // Reordering the names, or inserting one in the middle, would therefore make them load other
    // bundles.
    for (size_t k = 0; k < kDebugBundleNames.size(); ++k)
    {
        if (DebugConsoleLine::Utf8(words.Word(1).Get()) != kDebugBundleNames[k])
            continue;
        const Ref<brisol::String> bundleName = EnvironmentManager::Instance()->GetEntryBundleName(
            kDebugBundleFirstKey + static_cast<int32_t>(k));
        BundleManager::get_Instance()->LoadBundle(bundleName, true, -1, true, false);
        return true;
    }
    return true;
}

// The text is written before the raise because control does not come back from it; this is also
// why the function has no return statement.
bool Crash(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kCrash);
    brisol::RaiseNullReference();
}

bool Throw(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kThrow);
    // Raises an ordinary exception with a fixed message, where Crash raises a null reference, so
    // the two exercise different error types.
    brisol::Raise<brisol::Exception>(DebugText::kThrownMessage);
}

bool PlatformA(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kPlatformA);
    PlatformServices::DebugPlatformHookB();
    return true;
}

bool PlatformB(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kPlatformB);
    PlatformServices::DebugPlatformHookA();
    return true;
}

bool PlatformC(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kPlatformC);
    // The hook runs only when a platform user id exists, but the text is written and true returned
    // either way.
    if (PlatformServices::HasPlatformUserId())
        PlatformServices::DebugPlatformHookC();
    return true;
}

bool PlatformD(Ref<brisol::String>)
{
    const std::string text = PlatformServices::GetDebugPlatformText();
    // An empty platform text is replaced by a fixed message, so the command leaves something to
    // read.
    GameDebugConsole::SetText(text.empty() ? std::string(DebugText::kNoPlatformText) : text);
    return true;
}

bool PlatformE(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        GameDebugConsole::SetText(DebugText::kPlatformEUsage);
        return false;
    }
    // The argument is lowered before it reaches the hook, so its case is lost: "ABC" arrives as
    // "abc". Words after it are ignored.
    PlatformServices::DebugPlatformHookWithText(
        DebugConsoleLine::Utf8(brisol::ToLowerInvariant(words.Word(1).Get()).Get()));
    GameDebugConsole::SetText(DebugText::kPlatformE);
    return true;
}

// Prefers the platform's id; without one it falls back to the id in the configuration, and without
// that to a fixed message.
bool UserId(Ref<brisol::String>)
{
    if (PlatformServices::HasPlatformUserId())
    {
        GameDebugConsole::SetText(PlatformServices::GetPlatformUserId());
        return true;
    }
    const std::string configured = GameConfig::GetString(kDebugUserIdKey, std::string());
    GameDebugConsole::SetText(configured.empty() ? std::string(DebugText::kNoUserId) : configured);
    return true;
}

bool Login(Ref<brisol::String>)
{
    // Reachability is checked first, so no login is started offline. That outcome still returns
    // true, with the reason in the console text.
    if (OrvexEngine::Application::get_internetReachability() == kNotReachable)
    {
        GameDebugConsole::SetText(DebugText::kOffline);
        return true;
    }
    PlayerAccount::Instance()->Login();
    GameDebugConsole::SetText(DebugText::kLoggingIn);
    return true;
}

bool ResetAchievements(Ref<brisol::String>)
{
    GameDebugConsole::SetText(DebugText::kAchievementsReset);
    GameCenterBinding::ResetAchievements();
    return true;
}

bool Ids(Ref<brisol::String>)
{
    // The remote model must already exist here, as it is read without a null check; only its Id
    // may be null, which Utf8 shows as empty.
    const Ref<ConfigModel> model = RemoteInitManager::get_Instance()->get_Model();
    GameDebugConsole::SetText(DebugText::kDeviceIdCaption + PlatformServices::GetDeviceId() +
                              DebugText::kIdsSecondCaption + DebugText::kRemoteTextCaption + Utf8(model->Id));
    return true;
}

bool Echo(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        GameDebugConsole::SetText(DebugText::kEchoUsage);
        return true;
    }
    // Shows only the second word, in lower case: "echo Hello World" puts "hello" after the
    // caption.
    GameDebugConsole::SetText(DebugText::kEchoCaption +
                              DebugConsoleLine::Utf8(brisol::ToLowerInvariant(words.Word(1).Get()).Get()));
    return true;
}

bool PushToken(Ref<brisol::String>)
{
    GameDebugConsole::SetText(PlatformServices::GetPushDeviceToken());
    return true;
}
} // namespace Game::DebugCommands
