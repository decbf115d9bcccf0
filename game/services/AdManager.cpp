#include "game/services/AdManager.h"

#include "game/services/AdTargeting.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Debug.h"

#include <cctype>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<AdManager>> s_Instance;

constexpr char kApplicationId[] = "com.orvex.bilm";
constexpr int32_t kGuestAge = 99;

void LogLine(const std::string& line)
{
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(brisol::NewStringFromUTF8(line.c_str())));
}

bool BlankText(const std::string& text)
{
    for (char c : text)
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}
} // namespace

AdManager& AdManager::get_Instance()
{
    if (!*s_Instance)
        s_Instance = std::make_shared<AdManager>(std::make_unique<AdProvider>());
    return **s_Instance;
}

AdManager& AdManager::CreateInstance(std::unique_ptr<IAdProvider> provider)
{
    s_Instance = std::make_shared<AdManager>(std::move(provider));
    return **s_Instance;
}

bool AdManager::IsShowing()
{
    return *s_Instance && (*s_Instance)->IsShowingAd;
}

AdManager::AdManager(std::unique_ptr<IAdProvider> provider) : m_Provider(std::move(provider))
{
    m_Provider->ReportApplicationOpen(kApplicationId);
    m_Provider->InterstitialLoaded.Add([this](const std::string& argument) { OnInterstitialLoaded(argument); });
    m_Provider->InterstitialFailed.Add([this](const std::string& argument) { OnInterstitialFailed(argument); });
    m_Provider->InterstitialDismissed.Add(
        [this](const std::string& argument) { OnInterstitialDismissed(argument); });
    m_Provider->InterstitialExpired.Add([this](int32_t code) { OnFourthEvent(code); });
    m_Provider->SetGuestIsPayer(AdTargeting::get_Instance().GetDaysBucket() > 0);
    m_Provider->SetGuestAge(kGuestAge);
    m_Provider->InitializeRewardedVideo();
}

void AdManager::RequestAd(int32_t placement)
{
    adUnitId = m_Provider->GetAdUnit(placement);
    hasAdUnitId = !adUnitId.empty();
    if (!hasAdUnitId)
    {
        LogLine("No ad unit for placement " + std::to_string(placement));
        return;
    }
    m_Provider->RequestInterstitial(adUnitId, AdTargeting::get_Instance().BuildKeywordString(true));
}

bool AdManager::HasAdUnit(int32_t placement)
{
    return !BlankText(m_Provider->GetAdUnit(placement));
}

void AdManager::OnInterstitialLoaded(const std::string& argument)
{
    LogLine("Interstitial loaded: " + argument);
    if (!hasAdUnitId)
        return;
    IsShowingAd = true;
    if (Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->MuteMusic();
    }
    m_Provider->ShowInterstitial(adUnitId);
}

void AdManager::OnInterstitialFailed(const std::string& argument)
{
    LogLine("Interstitial failed: " + argument);
    IsShowingAd = false;
}

void AdManager::OnInterstitialDismissed(const std::string& argument)
{
    LogLine("Interstitial dismissed: " + argument);
    IsShowingAd = false;
    if (Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->UnmuteMusic();
}

void AdManager::OnFourthEvent(int32_t code)
{
    LogLine("Interstitial expired: " + std::to_string(code));
    IsShowingAd = false;
}
} // namespace Game
