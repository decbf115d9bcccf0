// Interstitials on the screens' request, and the revive prompt's video. The
// ad the controller shows is the provider's rewarded video: it opens when
// shown, closes when the video closes or fails to play, and its reward ends
// its flow. While it shows, every game sound but the music stops and the
// music is muted.

#include "game/gameplay/RunController.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kInterstitialEvent[] = "AdShown";
constexpr char kInterstitialContext[] = "kind,interstitial";
constexpr char kReviveVideoContext[] = "kind,revive";
constexpr int32_t kClosedValue = 1;
} // namespace

brisol::ClassStatic<std::function<void(int32_t)>> GameController::AdClosedHandler;
brisol::ClassStatic<std::function<void()>> GameController::AdFinishedHandler;

void GameController::BindInterstitial(brisol::ClassBuilder<GameController>& c)
{
    c.Method<&GameController::IsInterstitialReady>("IsInterstitialReady");
    c.Method<&GameController::ShowInterstitial>("ShowInterstitial");
    c.Method<&GameController::IsAdShowing>("IsAdShowing");
    c.Method<&GameController::IsReviveVideoReady>("IsReviveVideoReady");
    c.Method<&GameController::ShowReviveVideo>("ShowReviveVideo");
}

bool GameController::IsInterstitialReady()
{
    const bool ready = AdManager::get_Instance().IsAdReady();
    if (!ready)
        adPending = true;
    return ready;
}

bool GameController::IsReviveVideoReady()
{
    return IsInterstitialReady();
}

bool GameController::ShowInterstitial()
{
    if (!ShowVideo(kInterstitialContext))
        return false;
    adPending = true;
    AdManager::get_Instance().ShowRewardedVideo();
    return true;
}

bool GameController::ShowReviveVideo()
{
    if (!ShowVideo(kReviveVideoContext))
        return false;
    AdManager::get_Instance().ShowRewardedVideo();
    return true;
}

bool GameController::ShowVideo(const char* analyticsContext)
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->RefreshMusicMute();
    AdManager& ads = AdManager::get_Instance();
    if (!ads.IsAdReady())
    {
        adShowing = false;
        return false;
    }
    const Ref<GameController> self(this);
    UnsubscribeInterstitial();
    interstitialTokens = {
        ads.SubscribeRewardedEventA([self](const std::string&) { self->OnInterstitialClosed(); }),
        ads.SubscribeRewardedEventB([self](const std::string&) { self->OnInterstitialClosed(); }),
        ads.SubscribeRewardEvent([self](const std::string&) { self->OnInterstitialFinished(); })};
    OnInterstitialOpened();
    AnalyticsFacade::LogEventWithContext(kInterstitialEvent, analyticsContext);
    return true;
}

void GameController::OnInterstitialOpened()
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->MuteMusic();
    }
    adShowing = true;
}

void GameController::OnInterstitialClosed()
{
    adShowing = false;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->UnmuteMusic();
    if (*AdClosedHandler)
        (*AdClosedHandler)(kClosedValue);
    UnsubscribeInterstitial();
}

void GameController::OnInterstitialFinished()
{
    if (*AdFinishedHandler)
        (*AdFinishedHandler)();
    if (adPending)
    {
        AdManager::get_Instance().DropPendingAd();
        adPending = false;
    }
    // A video ends before it closes: still showing, the game stays silent
    // until the close is heard, so its handler keeps listening.
    if (!adShowing)
        UnsubscribeInterstitial();
}

void GameController::UnsubscribeInterstitial()
{
    if (interstitialTokens.size() == 3)
    {
        AdManager& ads = AdManager::get_Instance();
        ads.UnsubscribeRewardedEventA(interstitialTokens[0]);
        ads.UnsubscribeRewardedEventB(interstitialTokens[1]);
        ads.UnsubscribeRewardEvent(interstitialTokens[2]);
    }
    interstitialTokens.clear();
}
} // namespace Game
