#include "game/common/DebugCommandNames.h"
#include "game/common/LanguageNames.h"
#include "game/data/BundleManager.h"
#include "game/data/ConfigModel.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/data/RemoteInitManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/hud/GameDebugCommandWords.h"
#include "game/hud/GameDebugCommands.h"
#include "game/hud/GameDebugConsole.h"
#include "game/services/GameCenterBinding.h"
#include "game/services/PlatformServices.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Application.h"

namespace Game::DebugCommands
{
namespace
{
using brisol::Ref;
using namespace DebugCommandWords;

constexpr int32_t kNotReachable = 0;

std::string Utf8(const Ref<brisol::String>& text)
{
    return text ? text->ToUTF8() : std::string();
}

Ref<brisol::String> Script(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}
} // namespace

bool Language(const std::string& line)
{
    const std::vector<std::string> words = Split(line);
    if (words.size() < 2)
    {
        GameDebugConsole::SetText(DebugText::kLanguageUsage);
        return false;
    }
    for (const LanguageRow& language : kLanguages)
    {
        if (words[1] == language.code)
        {
            LocalizationService::GetOrCreate()->set_currentLanguage(brisol::NewStringFromUTF8(language.name));
            return true;
        }
    }
    return false;
}

bool Bundle(const std::string& line)
{
    const std::vector<std::string> words = Split(line);
    if (words.size() < 2)
    {
        GameDebugConsole::SetText(DebugText::kBundleUsage);
        return false;
    }
    for (size_t k = 0; k < kDebugBundleNames.size(); ++k)
    {
        if (words[1] != kDebugBundleNames[k])
            continue;
        const Ref<brisol::String> bundleName =
            EnvironmentManager::Instance()->GetEntryBundleName(kDebugBundleFirstKey + static_cast<int32_t>(k));
        BundleManager::get_Instance()->LoadBundle(bundleName, true, -1, true, false);
        return true;
    }
    return true;
}

bool Crash(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kCrash);
    brisol::RaiseNullReference();
}

bool Throw(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kThrow);
    brisol::Raise<brisol::Exception>(DebugText::kThrownMessage);
}

bool PlatformA(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kPlatformA);
    PlatformServices::DebugPlatformHookB();
    return true;
}

bool PlatformB(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kPlatformB);
    PlatformServices::DebugPlatformHookA();
    return true;
}

bool PlatformC(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kPlatformC);
    if (PlatformServices::HasPlatformUserId())
        PlatformServices::DebugPlatformHookC();
    return true;
}

bool PlatformD(const std::string&)
{
    const std::string text = PlatformServices::GetDebugPlatformText();
    GameDebugConsole::SetText(text.empty() ? std::string(DebugText::kNoPlatformText) : text);
    return true;
}

bool PlatformE(const std::string& line)
{
    const std::vector<std::string> words = Split(line);
    if (words.size() < 2)
    {
        GameDebugConsole::SetText(DebugText::kPlatformEUsage);
        return false;
    }
    PlatformServices::DebugPlatformHookWithText(LowerInvariant(words[1]));
    GameDebugConsole::SetText(DebugText::kPlatformE);
    return true;
}

bool UserId(const std::string&)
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

bool Login(const std::string&)
{
    if (OrvexEngine::Application::get_internetReachability() == kNotReachable)
    {
        GameDebugConsole::SetText(DebugText::kOffline);
        return true;
    }
    PlayerAccount::Instance()->Login();
    GameDebugConsole::SetText(DebugText::kLoggingIn);
    return true;
}

bool ResetAchievements(const std::string&)
{
    GameDebugConsole::SetText(DebugText::kAchievementsReset);
    GameCenterBinding::ResetAchievements();
    return true;
}

bool Ids(const std::string&)
{
    const Ref<ConfigModel> model = RemoteInitManager::get_Instance()->get_Model();
    GameDebugConsole::SetText(DebugText::kDeviceIdCaption + PlatformServices::GetDeviceId() +
                              DebugText::kIdsSecondCaption + DebugText::kRemoteTextCaption + Utf8(model->Id));
    return true;
}

bool Echo(const std::string& line)
{
    const std::vector<std::string> words = Split(line);
    if (words.size() < 2)
    {
        GameDebugConsole::SetText(DebugText::kEchoUsage);
        return true;
    }
    GameDebugConsole::SetText(DebugText::kEchoCaption + LowerInvariant(words[1]));
    return true;
}

bool PushToken(const std::string&)
{
    GameDebugConsole::SetText(PlatformServices::GetPushDeviceToken());
    return true;
}
} // namespace Game::DebugCommands
