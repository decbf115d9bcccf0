// A run of the game scene through bilm's shell that switches environment
// mid-run, from Harbour (1, a new player's) to Canyon (2, the other one built
// in), as switch.input plays it: the track is steered to a switch fork, the
// fork's marker to the side that arms the switch, then to the trigger piece;
// the switch plans its exit piece itself. The marked frames before and after
// the switch are written as PNGs and the mix to a WAV file; the run's log
// stays in the build folder for a person to look at.

#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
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

constexpr uint64_t kLoadFrame = 2;
constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 2200;
constexpr uint64_t kMusicFrame = 240;
// The track after the start: plain pieces, the switch fork and plain pieces
// after it; once the fork armed the switch, the trigger piece (its
// follow-ups are the environment-neutral pieces the switch runs on).
constexpr int32_t kToTheFork[] = {9, 0, 9, 0, EnvironmentSwitcher::kForkPieceId, 0, 9, 0, 9, 0, 9};
constexpr int32_t kToTheTrigger[] = {EnvironmentSwitcher::kTriggerPieceId};

struct Colour
{
    int r, g, b;
};
// The two environments' road colours as the unlit frames show them.
constexpr Colour kHarbourRoad{204, 140, 82};
constexpr Colour kCanyonRoad{115, 133, 153};

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The share of the picture's pixels within a few steps of the colour.
double Share(const Picture& picture, Colour colour)
{
    size_t near = 0;
    const size_t pixels = picture.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint8_t* pixel = &picture.rgba[i * 4];
        near += std::abs(pixel[0] - colour.r) <= 8 && std::abs(pixel[1] - colour.g) <= 8 &&
                std::abs(pixel[2] - colour.b) <= 8;
    }
    return pixels == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(pixels);
}

// The mean of the tone's power over display-link frames [from, to).
double MeanPower(const std::vector<double>& power, uint64_t from, uint64_t to)
{
    double sum = 0.0;
    size_t count = 0;
    for (uint64_t frame = from; frame < to && frame < power.size(); ++frame, ++count)
        sum += power[frame];
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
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
        shared.run.actions[kLoadFrame] = []
        {
            AsyncOperation* load = LoadSceneAsyncNameIndexInternal(nullptr, GameScene::kGameSceneIndex, false, true);
            if (load != nullptr)
                load->Release();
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
    // player's tap would, then the run starts as the screens start one.
    if (const Ref<Game::UIManager> manager = *Game::UIManager::Instance)
    {
        if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
            manager->messagePopup->Close();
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
    // Nothing in the scene starts the run music yet (the screens' menu music
    // plays on): it is started here, once the run is under way, as a run's
    // start would, with the current environment's clip.
    if (frame == kMusicFrame)
    {
        if (const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance())
            switcher->LoadMusic(environment);
        if (const Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance())
            audio->PlayRunMusic(0.0f);
    }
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
    if (runner->CurrentPiece && runner->CurrentPiece->Id() == EnvironmentSwitcher::kForkPieceId)
        if (Game::TrackPiece* fork = Game::TrackPieceRunnerLink::PieceOf(runner->CurrentPiece))
        {
            const Ref<Game::TrackMarker> marker = fork->GetComponentInChildren<Game::TrackMarker>(true);
            Line(frame, "event=fork side=" + std::to_string(fork->Side) + " progress=" +
                            std::to_string(fork->ProgressIndex) + " flag=" +
                            (Alive(marker) ? std::to_string(marker->get_Flag()) : "none") + " target=" +
                            (Alive(marker) ? std::to_string(marker->TargetEnvironment) : "none") +
                            " pending=" + std::to_string(Alive(switcher) && switcher->get_SwitchPending()));
        }
    entered.insert(entered.end(), newlyEntered.begin(), newlyEntered.end());
    newlyEntered.clear();
    if (switchStartFrame == 0 && std::find(states.begin(), states.end(), 2) != states.end())
        switchStartFrame = frame;
    if (switchEndFrame == 0 && std::find(states.begin(), states.end(), 6) != states.end())
        switchEndFrame = frame;
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    const int32_t now = manager && manager->current ? manager->current->index : -1;
    if (now != environment)
        Line(frame, "event=environment index=" + std::to_string(now));
    environment = now;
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
    EXPECT_GT(Share(before, kHarbourRoad), 0.02) << "the Harbour road shows before";
    EXPECT_LT(Share(before, kCanyonRoad), 0.002);
    EXPECT_GT(Share(after, kCanyonRoad), 0.02) << "the Canyon road shows after";
    EXPECT_LT(Share(after, kHarbourRoad), 0.002);

    // Harbour's music is one tone; Canyon's sweeps above it.
    const Capture capture = ReadWav(shared.run.wav);
    ASSERT_GT(capture.rate, 0);
    const std::vector<double> harbour = TonePowerPerFrame(capture, 262.0);
    const double heardBefore = MeanPower(harbour, shared.switchStartFrame - 120, shared.switchStartFrame);
    const double heardAfter = MeanPower(harbour, shared.switchEndFrame + 60, shared.switchEndFrame + 180);
    EXPECT_GT(heardBefore, 1e-5) << "Harbour's music plays before the switch";
    EXPECT_LT(heardAfter, heardBefore / 10.0) << "and not after it";
}
} // namespace
