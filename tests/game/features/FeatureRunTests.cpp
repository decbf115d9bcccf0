// The feature replay, content/replays/features.input, on the built bundle
// through bilm's shell: a fresh home whose player is past the tutorial and
// holds one key of Canyon (environment 2), on the replay's phone. The run's
// start offers the key on the HUD's item row; the replay's tap spends it and
// the run goes on to Canyon through the environment switch. Each mark is
// checked by the scene's state in its frame, as the run's log recorded it
// (run.log in the build folder), and by its picture against the one marked
// the frame before.

#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "game/hud/RefArrays.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Transform.h"
#include "tests/game/exit/ExitRunLog.h"
#include "tests/support/GameScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::EnvironmentKeyBanner;
using Game::EnvironmentSwitcher;
using Game::GameController;
using Game::PlayerCharacter;

const std::string kReplay = std::string(FEATURES_REPLAY_DIR) + "/features.input";
// Past the last mark: the unsteered run in Canyon ends on the prize board.
constexpr long kFrames = 3250;
constexpr int32_t kKeyEnvironment = 2;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// What the scene holds in one frame.
struct FrameState
{
    bool runStarted = false;
    int32_t environment = -1;
    int32_t switchState = 0;
    bool switchPending = false;
    bool multiplier = false;
    bool boosted = false;
    bool dead = false;
    int32_t piece = -1;
    bool bannerShown = false;
    int32_t keys = 0;
    // The prize board is up, with the free picks the run's end gave it.
    bool board = false;
    int32_t boardPicks = 0;
};

std::string Words(uint64_t frame, const FrameState& s)
{
    std::ostringstream line;
    line << "frame=" << frame << " run=" << s.runStarted << " environment=" << s.environment
         << " switch=" << s.switchState << " pending=" << s.switchPending << " multiplier=" << s.multiplier
         << " boosted=" << s.boosted << " dead=" << s.dead << " piece=" << s.piece << " banner=" << s.bannerShown
         << " keys=" << s.keys << " board=" << s.board << " picks=" << s.boardPicks;
    return line.str();
}

FrameState Observe()
{
    FrameState s;
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (Alive(controller))
        s.runStarted = controller->runStarted;
    if (const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance(); Alive(manager))
        s.environment = manager->GetCurrentEnvironmentNumber();
    if (const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance(); Alive(switcher))
    {
        s.switchState = switcher->get_State();
        s.switchPending = switcher->get_SwitchPending();
    }
    if (Alive(runner))
    {
        s.multiplier = runner->HasDistanceMultiplier;
        s.boosted = runner->get_IsBoosted();
        s.dead = runner->IsDead;
        s.piece = runner->CurrentPiece != nullptr ? runner->CurrentPiece->Id() : -1;
    }
    const Ref<EnvironmentKeyBanner::BannerList> banners = EnvironmentKeyBanner::Banners();
    for (int32_t i = 0; i < banners->get_Count(); ++i)
    {
        const Ref<EnvironmentKeyBanner> banner = banners->get_Item(i);
        if (Alive(banner) && banner->environment == kKeyEnvironment && banner->get_gameObject()->get_activeSelf())
            s.bannerShown = true;
    }
    if (const Ref<Game::UIManager> manager = *Game::UIManager::Instance; Alive(manager) && Alive(manager->screen12))
    {
        s.board = manager->screen12->get_gameObject()->get_activeSelf();
        s.boardPicks = manager->screen12->freePicks;
    }
    if (const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance(); Alive(registry))
        s.keys = registry->GetPlayerRecord()->GetConsumableCount(EnvironmentKeyBanner::KeyItemFor(kKeyEnvironment));
    return s;
}

// The replay's marks by label.
std::map<std::string, uint64_t> Marks()
{
    std::map<std::string, uint64_t> marks;
    std::ifstream file(kReplay);
    for (std::string line; std::getline(file, line);)
    {
        std::istringstream words(line);
        uint64_t frame = 0;
        std::string command, label;
        if (words >> frame >> command >> label && command == "screenshot")
            marks[label] = frame;
    }
    return marks;
}

class FeatureRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Run = std::make_unique<Run>();
        Run& run = *s_Run;
        std::filesystem::remove_all(run.folder);
        std::filesystem::create_directories(run.folder + "/shots");
        std::ofstream log(run.folder + "/run.log");
        run.shell.input = kReplay;
        run.shell.bundle = ORVEX_BUILT_BUNDLE;
        run.shell.screenshots = run.folder + "/shots";
        run.shell.frames = kFrames;
        // The player has passed the tutorial and holds a key of Canyon and a
        // token from earlier runs, as the prize board, the store or a run's
        // pickups would have given them.
        run.shell.actions[1] = []
        {
            OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8("tutorial.state"), 2);
            OrvexEngine::PlayerPrefs::Save();
        };
        for (uint64_t frame = 2; frame <= static_cast<uint64_t>(kFrames); ++frame)
            run.shell.actions[frame] = [frame, &log]
            {
                if (frame == 100)
                    GiveKey();
                const FrameState state = Observe();
                s_Run->states[frame] = state;
                log << Words(frame, state) << "\n";
            };
        run.status = run.shell.Run();
    }
    static void TearDownTestSuite() { s_Run.reset(); }

    static void GiveKey()
    {
        const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
        if (!Alive(registry))
            return;
        const Ref<Game::StateRecord> record = registry->GetPlayerRecord();
        const int32_t key = EnvironmentKeyBanner::KeyItemFor(kKeyEnvironment);
        while (record->ConsumableCounts->get_Count() <= key)
            record->ConsumableCounts->Add(0);
        record->ConsumableCounts->set_Item(key, 1);
        record->IncrementPickupCounters();
    }

    struct Run
    {
        std::string folder = std::string(FEATURES_OUTPUT_DIR) + "/run";
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        ScopedEnvironmentVariable profile{"ORVEX_DEVICE_PROFILE",
                                          (std::string(FEATURES_REPLAY_DIR) + "/DeviceProfile.txt").c_str()};
        ShellGameRun shell;
        int status = -1;
        std::map<uint64_t, FrameState> states;
    };
    static inline std::unique_ptr<Run> s_Run;

    static const FrameState& At(uint64_t frame) { return s_Run->states[frame]; }
    static Picture Shot(const std::string& label, uint64_t frame)
    {
        char name[96];
        std::snprintf(name, sizeof(name), "/shots/frame-%05llu-%s.png", static_cast<unsigned long long>(frame),
                      label.c_str());
        return ReadPng(s_Run->folder + name);
    }
    // The share of the two pictures' pixels that differ by more than a few
    // steps in a channel.
    static double Changed(const Picture& a, const Picture& b)
    {
        if (a.rgba.size() != b.rgba.size() || a.rgba.empty())
            return -1.0;
        size_t changed = 0;
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 8)
                {
                    ++changed;
                    break;
                }
        return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
    }
};

TEST_F(FeatureRun, TheReplayPlaysToItsEndWithoutAFault)
{
    EXPECT_EQ(s_Run->status, 0);
    EXPECT_EQ(s_Run->states.size(), static_cast<size_t>(kFrames - 1));
    EXPECT_TRUE(At(kFrames).board) << Words(kFrames, At(kFrames));
}

// Each mark's frame holds the state it is named after, and its picture is
// the run's own, moved on from the frame before.
TEST_F(FeatureRun, EachMarkShowsItsFeatureInTheScenesState)
{
    const std::map<std::string, uint64_t> marks = Marks();
    struct Expected
    {
        const char* label;
        bool (*holds)(const FrameState&);
        const char* what;
        bool moves = true;
    };
    const Expected expected[] = {
        {"banner", [](const FrameState& s) { return s.runStarted && s.bannerShown && s.keys == 1 && !s.multiplier; },
         "the run offers the held key"},
        {"key",
         [](const FrameState& s)
         { return s.keys == 0 && s.multiplier && s.boosted && s.switchPending && !s.bannerShown; },
         "the key is spent: the runner boosts with the multiplier and the switch is armed"},
        {"fog", [](const FrameState& s) { return s.environment == 1 && (s.switchState == 2 || s.switchState == 3); },
         "the switch clears the old environment under its fog"},
        {"canyon", [](const FrameState& s) { return s.environment == kKeyEnvironment && s.switchState == 0 && !s.dead; },
         "the run goes on in Canyon"},
        // The board turns the game camera off as it opens and nothing draws
        // over the last frame yet: its pictures stand still.
        {"board", [](const FrameState& s) { return s.dead && s.board && s.boardPicks == 1; },
         "the run ends on the prize board with the token's free pick", false},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.label);
        ASSERT_EQ(marks.count(e.label), 1u);
        const uint64_t frame = marks.at(e.label);
        ASSERT_EQ(marks.count(std::string(e.label) + "-before"), 1u);
        ASSERT_EQ(marks.at(std::string(e.label) + "-before"), frame - 1);
        EXPECT_TRUE(e.holds(At(frame))) << e.what << "\n" << Words(frame, At(frame));
        const Picture shot = Shot(e.label, frame);
        const Picture before = Shot(std::string(e.label) + "-before", frame - 1);
        ASSERT_EQ(shot.width, 640);
        ASSERT_EQ(shot.height, 1136);
        if (e.moves)
            EXPECT_GT(Changed(shot, before), 0.0) << "the frame is the one before again";
    }
}

// Before the run no banner shows, and the environment changes only once the
// switch has run: the trigger piece first, then the states in order.
TEST_F(FeatureRun, TheSwitchRunsItsStatesInOrderAfterTheKeyIsSpent)
{
    uint64_t spent = 0, canyon = 0;
    int32_t lastState = 0;
    std::vector<int32_t> states;
    for (const auto& [frame, state] : s_Run->states)
    {
        if (!state.runStarted)
            EXPECT_FALSE(state.bannerShown) << frame;
        if (spent == 0 && state.keys == 0 && state.multiplier)
            spent = frame;
        if (canyon == 0 && state.environment == kKeyEnvironment)
            canyon = frame;
        if (state.switchState != lastState)
            states.push_back(state.switchState);
        lastState = state.switchState;
    }
    ASSERT_GT(spent, 0u);
    ASSERT_GT(canyon, spent);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), 1) << "the switch starts on its trigger piece";
    EXPECT_EQ(states.back(), 0);
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end() - 1)) << "the states go forward to the exit";
}
} // namespace
