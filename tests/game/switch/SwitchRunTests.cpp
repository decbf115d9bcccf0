// A run of the game scene through bilm's shell that switches environment
// mid-run, from Harbour (1, a new player's) to Canyon (2, the other one built
// in), as switch.input plays it: the track is steered to a switch fork, the
// fork's marker to the side that arms the switch, then to the trigger piece;
// the switch plans its exit piece itself. The marked frames before and after
// the switch are written as PNGs and the mix to a WAV file; the run's log
// stays in the build folder for a person to look at.

#include "game/gameplay/Environment.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/RenderSettings.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/exit/ExitRunLog.h"
#include "tests/support/GameScene.h"
#include "tests/support/RegistryRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
using brisol::Ref;
using Game::EnvironmentSwitcher;
using Game::GameController;
using Game::PlayerCharacter;

constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 2250;
constexpr uint64_t kMusicFrame = 240;
// The frames the music change at the run's start may take.
constexpr uint64_t kMusicSettleFrames = 30;
// The track after the start: plain pieces, the switch fork and plain pieces
// after it; once the fork armed the switch, the trigger piece (its
// follow-ups are the environment-neutral pieces the switch runs on).
constexpr int32_t kToTheFork[] = {9, 0, 9, 0, EnvironmentSwitcher::kForkPieceId, 0, 9, 0, 9, 0, 9};
constexpr int32_t kToTheTrigger[] = {EnvironmentSwitcher::kTriggerPieceId};
// Once the switch is over, pieces of the new environment without an
// obstacle, for the run is not steered past it: zone gates (155, 156), not
// plain straights, whose beacons' chimes would sound through the music
// heard after the switch.
constexpr int32_t kAfterTheSwitch[] = {155, 156, 155, 156, 155, 156, 155, 156, 155, 156, 155, 156};

struct Colour
{
    int r, g, b;
};
// The shade the low device tiers draw their materials with.
constexpr Colour Shaded(double r, double g, double b)
{
    return {static_cast<int>(r * 0.85 * 255.0 + 0.5), static_cast<int>(g * 0.85 * 255.0 + 0.5),
            static_cast<int>(b * 0.85 * 255.0 + 0.5)};
}
// Harbour's road as its pieces draw it before any switch, and Canyon's road
// materials (near and far) that a switch puts on the pieces.
constexpr Colour kHarbourRoad{204, 140, 82};
constexpr Colour kHarbourRoadMaterials[] = {Shaded(0.8, 0.55, 0.32), Shaded(0.8, 0.65, 0.512)};
constexpr Colour kCanyonRoadMaterials[] = {Shaded(0.45, 0.52, 0.6), Shaded(0.59, 0.632, 0.68)};

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

bool Near(const uint8_t* pixel, Colour colour)
{
    return std::abs(pixel[0] - colour.r) <= 8 && std::abs(pixel[1] - colour.g) <= 8 &&
           std::abs(pixel[2] - colour.b) <= 8;
}

// The share of the picture's pixels within a few steps of any of the colours.
template <size_t N>
double Share(const Picture& picture, const Colour (&colours)[N])
{
    size_t near = 0;
    const size_t pixels = picture.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i)
        near += std::any_of(std::begin(colours), std::end(colours),
                            [&](Colour colour) { return Near(&picture.rgba[i * 4], colour); });
    return pixels == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(pixels);
}

// Harbour's music is one tone, Canyon's sweeps from 330 to 495 Hz.
constexpr double kHarbourTone = 262.0;
constexpr double kCanyonSweep[] = {345.0, 375.0, 405.0, 435.0, 465.0};

// The capture's frames that the run's frames [from, to) cover. The capture
// is placed on the run by the share of the run it covers: it holds the run's
// time, whose frames last 1/30 s on this device's tier rather than 1/60 s.
std::pair<size_t, size_t> CaptureFrames(size_t captureFrames, uint64_t from, uint64_t to)
{
    const double scale = static_cast<double>(captureFrames) / static_cast<double>(kFrames);
    return {static_cast<size_t>(static_cast<double>(from) * scale),
            std::min(captureFrames, static_cast<size_t>(static_cast<double>(to) * scale))};
}

// Each coin taken plays a count tick, a short sweep that passes through
// Harbour's tone at its lowest pitches: the run's frames it may sound in,
// from the one before the frame the count is seen to rise (the pickup's
// own) to past the tick's 0.2 s at its lowest pitch.
constexpr uint64_t kTickLeadFrames = 2;
constexpr uint64_t kTickTailFrames = 8;

// The capture's frames of the run's frames [from, to) that no count tick
// sounds in, where the mix holds the music without the coins' ticks.
std::vector<size_t> FramesWithoutTicks(size_t captureFrames, uint64_t from, uint64_t to,
                                       const std::vector<uint64_t>& coinFrames)
{
    std::vector<bool> ticking(captureFrames, false);
    for (const uint64_t coin : coinFrames)
    {
        const auto [first, last] =
            CaptureFrames(captureFrames, coin - std::min(coin, kTickLeadFrames), coin + kTickTailFrames);
        for (size_t frame = first; frame < last; ++frame)
            ticking[frame] = true;
    }
    std::vector<size_t> frames;
    const auto [first, last] = CaptureFrames(captureFrames, from, to);
    for (size_t frame = first; frame < last; ++frame)
        if (!ticking[frame])
            frames.push_back(frame);
    return frames;
}

// The mean power of Harbour's tone over the capture's frames.
double HarbourPower(const std::vector<double>& harbour, const std::vector<size_t>& frames)
{
    double sum = 0.0;
    for (const size_t frame : frames)
        sum += harbour[frame];
    return frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
}

// The share of the capture's frames whose strongest tone, of Harbour's and
// Canyon's, is one of Canyon's: the music's dominant tone.
double CanyonShare(const Capture& capture, const std::vector<double>& harbour,
                   const std::vector<size_t>& frames)
{
    std::vector<std::vector<double>> canyon;
    for (const double tone : kCanyonSweep)
        canyon.push_back(TonePowerPerFrame(capture, tone));
    const size_t dominant =
        static_cast<size_t>(std::count_if(frames.begin(), frames.end(),
                                          [&](size_t frame)
                                          {
                                              return std::any_of(canyon.begin(), canyon.end(),
                                                                 [&](const std::vector<double>& power)
                                                                 { return power[frame] > harbour[frame]; });
                                          }));
    return frames.empty() ? 0.0 : static_cast<double>(dominant) / static_cast<double>(frames.size());
}

// The frame the replay marks with the label; 0 without one.
uint64_t MarkedFrame(const std::string& input, const std::string& label)
{
    std::ifstream file(input);
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        uint64_t frame = 0;
        std::string command, mark;
        if (words >> frame >> command >> mark && command == "screenshot" && mark == label)
            return frame;
    }
    return 0;
}

std::string ShotPath(const std::string& folder, uint64_t frame, const char* label)
{
    char name[64];
    std::snprintf(name, sizeof(name), "/frame-%05llu-%s.png", static_cast<unsigned long long>(frame), label);
    return folder + name;
}

class SwitchRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::filesystem::remove_all(shared.folder);
        std::filesystem::create_directories(shared.folder + "/shots");
        shared.log.open(shared.folder + "/run.log");
        shared.run.input = std::string(SWITCH_SOURCE_DIR) + "/switch.input";
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.screenshots = shared.folder + "/shots";
        shared.run.wav = shared.folder + "/capture.wav";
        shared.run.frames = kFrames;
        // A player past the tutorial.
        shared.run.actions[1] = []
        {
            OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8("tutorial.state"), 2);
            OrvexEngine::PlayerPrefs::Save();
        };
        for (uint64_t frame = kStartFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
            shared.run.actions[frame] = [frame] { s_Shared->Watch(frame); };
        shared.status = shared.run.Run();
        shared.log.close();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void Start();
        void Watch(uint64_t frame);
        void Line(uint64_t frame, const std::string& words) { log << "frame=" << frame << " " << words << "\n"; }

        std::string folder = std::string(SWITCH_OUTPUT_DIR) + "/run";
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        std::ofstream log;
        ShellGameRun run;
        int status = -1;
        bool started = false;
        bool triggerPlanned = false;
        std::vector<int32_t> states;
        std::vector<int32_t> entered;
        std::vector<int32_t> newlyEntered;
        int32_t environment = -1;
        uint64_t switchStartFrame = 0; // the first state 2
        uint64_t switchEndFrame = 0;   // the state 6
        uint64_t deathFrame = 0;
        int32_t coins = 0;
        std::vector<uint64_t> coinFrames;  // the frames the runner's coin count rose
        uint64_t withoutRunMusicFrame = 0; // the first after the run's start with no music or the menu's
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

void SwitchRun::Shared::Start()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!Alive(controller))
        return;
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    PlayerCharacter::AddPieceChanged([this](Game::RunnerTrackPiece*, Game::RunnerTrackPiece* current)
                                     { newlyEntered.push_back(current != nullptr ? current->Id() : -1); });
    EnvironmentSwitcher::add_StateChanged(brisol::MakeClosure<Game::SwitchStateHandler>(
        [](Shared* shared, int32_t state, int32_t) { shared->states.push_back(state); }, this));
    if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
        for (const int32_t id : kToTheFork)
            generator->PlannedList->Add(id);
    // A new player's launch greets with the message popup: it is closed as a
    // player's tap would, then the run starts as the title's play button
    // starts one (which also calls off the intro's menu music).
    if (const Ref<Game::UIManager> manager = *Game::UIManager::Instance)
    {
        if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
            manager->messagePopup->Close();
        if (Alive(manager->titleScreen))
            manager->titleScreen->Play();
        else
            manager->BeginRun();
    }
    started = controller->runStarted;
    Line(kStartFrame, std::string("event=start started=") + (started ? "1" : "0"));
}

// The clip the music source plays, "-" for none.
std::string MusicName()
{
    const Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance();
    if (audio.IsNull() || !Alive(audio->musicSource) || !audio->musicSource->get_isPlaying() ||
        !Alive(audio->musicSource->get_clip()))
        return "-";
    return audio->musicSource->get_clip()->get_name()->ToUTF8();
}

// A fork's marker names the side that leads to the other environment at
// random: every switch fork laid is set to the side that arms the switch.
void ArmEveryFork()
{
    Ref<ScriptLibs::SpawnPool> pool;
    if (!(*ScriptLibs::PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8("Track"), pool) || !Alive(pool))
        return;
    const auto spawned = pool->get_Spawned();
    for (int32_t i = 0; i < spawned->get_Count(); ++i)
    {
        const Ref<OrvexEngine::Transform> item = spawned->get_Item(i);
        const Ref<Game::TrackPiece> piece = Alive(item) ? item->GetComponent<Game::TrackPiece>() : nullptr;
        if (!Alive(piece) || piece->PieceId != EnvironmentSwitcher::kForkPieceId)
            continue;
        const Ref<Game::TrackMarker> marker = piece->GetComponentInChildren<Game::TrackMarker>(true);
        if (Alive(marker) && !marker->get_Flag())
        {
            marker->set_Flag(true);
            marker->Apply();
        }
    }
}

void SwitchRun::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!started || !Alive(controller) || !Alive(runner))
        return;
    ArmEveryFork();
    // The run's start brings up the scene's run music; the current
    // environment's own clip is not loaded before the run yet: it is loaded
    // and started here, once the run is under way.
    if (frame == kMusicFrame)
    {
        if (const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance())
            switcher->LoadMusic(environment);
        if (const Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance())
            audio->PlayRunMusic(0.0f);
    }
    if (const std::string music = MusicName();
        withoutRunMusicFrame == 0 && frame > kStartFrame + kMusicSettleFrames && (music == "-" || music == "MenuLoop"))
        withoutRunMusicFrame = frame;
    const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance();
    if (!triggerPlanned && Alive(switcher) && switcher->get_SwitchPending())
    {
        triggerPlanned = true;
        if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
            for (const int32_t id : kToTheTrigger)
                generator->PlannedList->Add(id);
        Line(frame, "event=armed");
    }
    for (const int32_t id : newlyEntered)
        Line(frame, "event=enter piece=" + std::to_string(id));
    entered.insert(entered.end(), newlyEntered.begin(), newlyEntered.end());
    newlyEntered.clear();
    if (switchStartFrame == 0 && std::find(states.begin(), states.end(), 2) != states.end())
        switchStartFrame = frame;
    if (switchEndFrame == 0 && std::find(states.begin(), states.end(), 6) != states.end())
    {
        switchEndFrame = frame;
        Line(frame, "event=switched");
        if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
            for (const int32_t id : kAfterTheSwitch)
                generator->PlannedList->Add(id);
    }
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    const int32_t now = manager && manager->current ? manager->current->index : -1;
    if (now != environment)
        Line(frame, "event=environment index=" + std::to_string(now));
    environment = now;
    if (runner->RunCoins != coins)
    {
        coins = runner->RunCoins;
        coinFrames.push_back(frame);
        Line(frame, "event=coins count=" + std::to_string(coins));
    }
    if (runner->IsDead && deathFrame == 0)
    {
        deathFrame = frame;
        Line(frame, "event=death cause=" + std::to_string(runner->DeathCause));
    }
    if ((frame - kStartFrame) % 30 == 0)
        Line(frame, "event=tick state=" + std::to_string(Alive(switcher) ? switcher->get_State() : -1) +
                        " distance=" + std::to_string(controller->get_Distance()) +
                        " fog=" + std::to_string(OrvexEngine::RenderSettings::get_fogDensity()) +
                        " piece=" + std::to_string(runner->CurrentPiece ? runner->CurrentPiece->Id() : -1) +
                        " music=" + MusicName());
    log.flush();
}

TEST_F(SwitchRun, TheRunSwitchesToTheSecondEnvironmentItsLookAndItsMusic)
{
    const Shared& shared = *s_Shared;
    ASSERT_EQ(shared.status, 0);
    ASSERT_TRUE(shared.started);
    EXPECT_EQ(shared.deathFrame, 0u) << "the runner died";
    EXPECT_EQ(shared.withoutRunMusicFrame, 0u) << "the run plays without its music";
    for (const int32_t id : {EnvironmentSwitcher::kForkPieceId, EnvironmentSwitcher::kTriggerPieceId,
                             EnvironmentSwitcher::kExitPieceId})
        EXPECT_NE(std::find(shared.entered.begin(), shared.entered.end(), id), shared.entered.end())
            << "piece " << id << " was not entered";
    EXPECT_EQ(shared.states, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
    EXPECT_EQ(shared.environment, 2);
    ASSERT_NE(shared.switchStartFrame, 0u);
    ASSERT_NE(shared.switchEndFrame, 0u);

    // The marked frames: one before the switch, one after it.
    const uint64_t beforeFrame = MarkedFrame(shared.run.input, "harbour");
    const uint64_t afterFrame = MarkedFrame(shared.run.input, "canyon");
    EXPECT_LT(beforeFrame, shared.switchStartFrame);
    EXPECT_GT(afterFrame, shared.switchEndFrame);
    const Picture before = ReadPng(ShotPath(shared.run.screenshots, beforeFrame, "harbour"));
    const Picture after = ReadPng(ShotPath(shared.run.screenshots, afterFrame, "canyon"));
    ASSERT_GT(before.width, 0);
    ASSERT_GT(after.width, 0);
    const Colour harbour[] = {kHarbourRoad, kHarbourRoadMaterials[0], kHarbourRoadMaterials[1]};
    EXPECT_GT(Share(before, harbour), 0.05) << "Harbour's road shows before";
    EXPECT_LT(Share(before, kCanyonRoadMaterials), 0.002);
    EXPECT_GT(Share(after, kCanyonRoadMaterials), 0.05) << "Canyon's road shows after";
    EXPECT_LT(Share(after, harbour), 0.002);

    const Capture capture = ReadWav(shared.run.wav);
    ASSERT_GT(capture.rate, 0);
    const uint64_t musicFrom = kMusicFrame + 120;
    const uint64_t afterFrom = shared.switchEndFrame + 30;
    // The music is measured between the coins' count ticks; they are short,
    // so most of the time after the switch is left to measure.
    const std::vector<double> harbourTone = TonePowerPerFrame(capture, kHarbourTone);
    const std::vector<size_t> musicBefore =
        FramesWithoutTicks(harbourTone.size(), musicFrom, shared.switchStartFrame, shared.coinFrames);
    const std::vector<size_t> musicAfter =
        FramesWithoutTicks(harbourTone.size(), afterFrom, kFrames, shared.coinFrames);
    const auto [afterFirst, afterLast] = CaptureFrames(harbourTone.size(), afterFrom, kFrames);
    ASSERT_GT(musicAfter.size() * 4, afterLast - afterFirst)
        << "count ticks cover three quarters of the time after the switch";
    const double harbourBefore = HarbourPower(harbourTone, musicBefore);
    EXPECT_GT(harbourBefore, 1e-4) << "Harbour's music plays before the switch";
    EXPECT_LT(HarbourPower(harbourTone, musicAfter), harbourBefore / 20.0) << "and not after it";
    EXPECT_LT(CanyonShare(capture, harbourTone, musicBefore), 0.1);
    EXPECT_GT(CanyonShare(capture, harbourTone, musicAfter), 0.8)
        << "Canyon's music is the dominant tone after it";
}
} // namespace
