#pragma once
// The main road replayed to its first revive prompt and a tap on the
// prompt's video option (tests/game/ads/video-revive.input), with or without
// the loopback ad server's MRAID rewarded video, and what each frame showed.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/AdProvider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "tests/game/ads/AdReplay.h"
#include "tests/support/ShotPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace video_revive
{
using brisol::Ref;

constexpr char kVideoUnit[] = "revive-video-from-server";
// The prompt is up from a few frames after the death on; the replay taps
// its video option on frame 10753.
constexpr uint64_t kPromptFrame = 10748;
// Well after the game-over screen came up.
constexpr uint64_t kInterstitialFrame = 13063;
constexpr long kFrames = 13313;

// The probes of the 640 x 1136 frames: the HUD's pause button (white) and
// the revive prompt's bar, as the main road's checks use them, the prompt's
// video option left of its caption, and the game-over screen's play-again.
struct Probe
{
    int x, y;
    std::array<int, 4> colour;
    int tolerance;
};
constexpr Probe kPauseButton{575, 58, {255, 255, 255, 255}, 20};
constexpr Probe kReviveBar{160, 550, {255, 204, 25, 255}, 3};
constexpr Probe kVideoOption{280, 756, {230, 153, 51, 255}, 3};
constexpr Probe kPlayAgain{420, 568, {0xD8, 0x34, 0x3C, 255}, 3};

inline bool Lit(const Picture& picture, const Probe& probe)
{
    const uint8_t* pixel = picture.Pixel(probe.x, probe.y);
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - probe.colour[channel]) > probe.tolerance)
            return false;
    return true;
}

// What the game showed in a frame of the replay.
struct GameFrame
{
    bool dead = false;
    bool promptUp = false;
    bool videoOffered = false;
    bool videoReady = false;
    int32_t videoRevivesLeft = -1;
};

inline Ref<Game::RevivePrompt> Prompt()
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    return manager && manager->runHud ? manager->runHud->revivePrompt : nullptr;
}

inline GameFrame Look()
{
    GameFrame look;
    const Ref<Game::PlayerCharacter> runner = Game::PlayerCharacter::get_Instance();
    const Ref<Game::RevivePrompt> prompt = Prompt();
    look.dead = runner && runner->IsDead;
    look.videoRevivesLeft = runner ? runner->get_VideoRevivesLeft() : -1;
    look.videoReady = Game::AdManager::get_Instance().IsAdReady();
    if (prompt && prompt->panel)
    {
        look.promptUp = prompt->panel->get_gameObject()->get_active();
        const Ref<OrvexEngine::Transform> video = prompt->panel->Find(brisol::NewStringFromUTF8("Video"));
        look.videoOffered = look.promptUp && video && video->get_gameObject()->get_active();
    }
    return look;
}

inline std::string Creative()
{
    std::ifstream file(ORVEX_TEST_FIXTURES "/adnexa/revive-video.html");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct VideoPlay
{
    explicit VideoPlay(bool withAdServer)
    {
        if (withAdServer)
        {
            server.Answer("/m/ad", LoopbackReply{200,
                                                 "OK",
                                                 {{"X-Adtype", "rewarded_video"},
                                                  {"X-Rewarded-Video-Currency-Name", "revive"},
                                                  {"X-Rewarded-Video-Currency-Amount", "1"},
                                                  {"X-Imptracker", server.Url("/imp")}},
                                                 Creative()});
            server.Answer("/imp", LoopbackReply{200, "OK", {}, ""});
            replay.info = {{"AdnexaAdServerHost", server.Url("").substr(7)}};
        }
        replay.config = {{Game::AdProvider::kPhoneRewardedKey, kVideoUnit},
                         {Game::PlayerCharacter::kVideoRevivesKey, "1"}};
        replay.input = AD_REPLAYS "/video-revive.input";
        replay.frames = kFrames;
        for (long frame = 1; frame <= kFrames; ++frame)
            replay.actions[frame] = [this, frame] { Watch(static_cast<uint64_t>(frame)); };
    }

    void Watch(uint64_t frame)
    {
        Game::AdManager& ads = Game::AdManager::get_Instance();
        const Ref<Game::GameController> controller = Game::GameController::get_Instance();
        // The game asks for no video itself: the test asks as the prompt's
        // owner would, once the ad manager is there and after a revive.
        if (frame == 20)
            ads.RequestRewardedVideo();
        if (frame == kPromptFrame)
        {
            // A prompt woken twice still hears each reward once.
            if (const Ref<Game::RevivePrompt> prompt = Prompt())
                prompt->Awake();
            if (!ads.IsAdReady() && controller)
                shownWithoutVideo = controller->ShowReviveVideo();
        }
        if (frame == kInterstitialFrame && controller)
        {
            ads.SubscribeRewardEvent([this](const std::string&) { ++laterRewards; });
            interstitialShown = controller->ShowInterstitial();
        }
        const GameFrame look = Look();
        if (!frames.empty() && look.videoRevivesLeft >= 0 &&
            look.videoRevivesLeft < frames.back().videoRevivesLeft)
            ads.RequestRewardedVideo();
        frames.push_back(look);
    }

    const GameFrame& At(uint64_t frame) const { return frames.at(frame - 1); }
    Picture Shot(const char* label) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(replay.shots.Path()))
            if (entry.path().filename().string().find(std::string("-") + label + ".png") != std::string::npos)
                return ReadPicture(entry.path().string());
        return {};
    }
    int Requests(const char* path) const
    {
        const std::vector<LoopbackRequest> requests = server.Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const LoopbackRequest& r) { return r.Path() == path; }));
    }

    LoopbackHttpServer server;
    AdReplay replay;
    std::vector<GameFrame> frames;
    std::optional<bool> shownWithoutVideo;
    bool interstitialShown = false;
    int laterRewards = 0;
};

inline std::string Line(const char* receiver)
{
    return std::string(receiver) + ": " + kVideoUnit;
}

} // namespace video_revive
