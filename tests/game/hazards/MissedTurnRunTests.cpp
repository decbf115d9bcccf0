// A run of the game scene through bilm's shell that is never steered: the
// track starts with plain pieces, passes a zone and the special zone's
// fixed-speed section and comes to a turn; the runner goes straight on at
// the junction and meets the wall behind it; a stumble on the way brings
// the chaser close behind. The death is the wall's (cause 10, on the deadly layer), the run ends
// and the death event names the cause. Marked frames are written as PNGs.
// On the way it watches the scene's shadow, a shot, the beacons it passes,
// a prop dropped ahead of it and the ambient effects that show ahead.

#include "game/common/HazardNames.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "game/gameplay/Chaser.h"
#include "game/objects/ScreenOverlay.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/Transform.h"

#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/game/hazards/RunExtrasWatch.h"
#include "tests/game/hazards/SceneryWatch.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <filesystem>
#include <fstream>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::RunnerTrackPiece;

struct MissedTurnLog
{
    bool started = false;
    std::vector<int> pieceIds; // every piece entered, in order
    int firstTurnId = -1;      // the first turn piece entered
    uint64_t deathFrame = 0;
    int deathCause = -100;
    int deathLayer = -1;   // the runner's last trigger layer at its death
    bool diedOnTurn = false;
    int runState = -1;
    bool stumbled = false;
    // The chaser's place behind the runner, along the runner's way, in the
    // frame looked at after the stumble; and sideways from it.
    float chaserBehind = 0.0f;
    float chaserAside = 100.0f;
    // The zone gates' boxes: the zone flag and the fog density as the runner
    // enters the zone and as it leaves it.
    bool inZone = false;
    int zoneEntries = 0;
    int zoneExits = 0;
    float fogInZone = -1.0f;
    float fogAfterZone = -1.0f;
    // The special zone's fixed-speed section: its speed, the piece where it
    // ended and the sections completed.
    bool inSection = false;
    int sectionEntries = 0;
    float sectionSpeed = 0.0f;
    float recordSectionSpeed = -1.0f; // the state registry's
    int sectionEndPiece = -1;
    int sectionsCompleted = 0;
    // The screen overlay under the start-area parent: its strength as the
    // runner leaves the zone (the haze's) and after it (clear air's); in
    // the section its strongest and whether it was black; a second after
    // the section its colour and strength.
    bool overlayFound = false;
    float overlayInZone = -1.0f;
    float overlayAfterZone = -1.0f;
    float overlayInSection = -1.0f;
    bool overlayBlackInSection = false;
    OrvexEngine::Color overlayAfterSection;
    float overlayFadeAfterSection = -1.0f;
    uint64_t sectionEndFrame = 0;
};

constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 1000;
// After the start: plain pieces, a zone (environment 1's gates 42 and 54),
// the special zone's section (its entry 69, then 70, which brings two plain
// 73 before it and the section's exit piece 71 after it) and a left turn,
// the first junction.
constexpr int32_t kPlannedPieces[] = {9, 0, 42, 54, 69, 70, 7};
// A stumble after the chaser has begun to follow (10 s into the run), and
// the frame looked at two seconds later, when it has closed in.
constexpr uint64_t kStumbleFrame = 360;
constexpr uint64_t kStumbleShotFrame = 420;
class MissedTurnRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::ofstream input(shared.folder / "input.txt");
        input << kStumbleShotFrame << " screenshot stumble\n";
        input.close();
        shared.run.input = shared.folder / "input.txt";
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.screenshots = shared.folder / "shots";
        shared.run.frames = kFrames;
        for (uint64_t frame = kStartFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
            shared.run.actions[frame] = [frame] { s_Shared->Watch(frame); };
        shared.status = shared.run.Run();
        shared.messages = shared.capture.TakeMessages();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void Watch(uint64_t frame);
        void WatchZoneAndSection(const PlayerCharacter& runner, bool zoneHeld);
        void WatchOverlay(PlayerCharacter& runner, uint64_t frame);
        void Start();

        TemporaryFolder folder;
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        LogCapture capture;
        ShellGameRun run;
        int status = -1;
        MissedTurnLog log;
        RunExtrasWatch extras;
        SceneryWatch scenery;
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
        std::vector<std::string> messages;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

void MissedTurnRun::Shared::Start()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller)
        return;
    // Environment 1 as the current one, as the environments' set-up gives a
    // first run.
    PrepareFirstSceneRun();
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    PlayerCharacter::AddPieceChanged(
        [this](RunnerTrackPiece*, RunnerTrackPiece* current)
        {
            log.pieceIds.push_back(current != nullptr ? current->Id() : -1);
            if (current != nullptr && current->IsTurnPiece() && log.firstTurnId < 0)
                log.firstTurnId = current->Id();
        });
    // The track's first pieces after the start: six plain ones and a left
    // turn (environment 1's 9, 0 and 7), so the turn comes before any
    // obstacle.
    if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
        for (const int32_t id : kPlannedPieces)
            generator->PlannedList->Add(id);
    Game::UIManager::RunViewShown.Invoke();
    log.started = controller->runStarted;
}

// The scenery watch holds the runner in a zone of its own for a while:
// the gates' zone is watched outside that stretch.
void MissedTurnRun::Shared::WatchZoneAndSection(const PlayerCharacter& runner, bool zoneHeld)
{
    if (!zoneHeld && runner.ZoneFlag != log.inZone)
    {
        log.inZone = runner.ZoneFlag;
        (log.inZone ? log.zoneEntries : log.zoneExits) += 1;
        (log.inZone ? log.fogInZone : log.fogAfterZone) = OrvexEngine::RenderSettings::get_fogDensity();
    }
    if (runner.IsFixedSpeed && !log.inSection)
    {
        ++log.sectionEntries;
        log.sectionSpeed = runner.Velocity.get_magnitude();
        if (const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance())
            log.recordSectionSpeed = registry->GetStatKind0();
    }
    else if (!runner.IsFixedSpeed && log.inSection)
    {
        log.sectionEndPiece = runner.CurrentPiece != nullptr ? runner.CurrentPiece->Id() : -1;
    }
    log.inSection = runner.IsFixedSpeed;
    log.sectionsCompleted = runner.sectionCounter;
}

void MissedTurnRun::Shared::WatchOverlay(PlayerCharacter& runner, uint64_t frame)
{
    const Ref<Game::ScreenOverlay> overlay = runner.GetOverlay();
    if (!overlay)
        return;
    log.overlayFound = true;
    const float fade = overlay->GetFadeValue();
    if (log.inZone)
        log.overlayInZone = fade;
    else if (log.zoneExits > 0 && log.sectionEntries == 0)
        log.overlayAfterZone = fade;
    if (runner.IsFixedSpeed)
    {
        log.overlayInSection = std::max(log.overlayInSection, fade);
        const Ref<OrvexEngine::Renderer> renderer = overlay->GetComponent<OrvexEngine::Renderer>();
        const OrvexEngine::Color colour =
            renderer->get_material()->GetColor(brisol::NewStringFromUTF8(Game::ScreenOverlay::kColourProperty));
        log.overlayBlackInSection = log.overlayBlackInSection || (colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f);
    }
    else if (log.sectionEntries > 0 && log.sectionEndFrame == 0)
    {
        log.sectionEndFrame = frame;
    }
    if (log.sectionEndFrame != 0 && frame == log.sectionEndFrame + 60)
    {
        const Ref<OrvexEngine::Renderer> renderer = overlay->GetComponent<OrvexEngine::Renderer>();
        log.overlayAfterSection =
            renderer->get_material()->GetColor(brisol::NewStringFromUTF8(Game::ScreenOverlay::kColourProperty));
        log.overlayFadeAfterSection = fade;
    }
}

void MissedTurnRun::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!log.started || !controller || !runner)
        return;
    if (runner->IsDead && log.deathFrame == 0)
    {
        log.deathFrame = frame;
        log.deathCause = runner->DeathCause;
        log.deathLayer = runner->lastTriggerLayer;
        log.diedOnTurn = runner->CurrentPiece != nullptr && runner->CurrentPiece->IsTurnPiece();
    }
    log.runState = controller->runState;
    WatchZoneAndSection(*runner, SceneryWatch::HoldsZone(frame));
    WatchOverlay(*runner, frame);
    extras.Watch(frame, kStartFrame);
    scenery.Watch(frame);
    if (frame == kStumbleFrame && !runner->IsDead)
    {
        runner->Stumble(0.0f, false);
        log.stumbled = runner->IsStumbling;
    }
    const Ref<Game::Chaser> chaser = Game::Chaser::get_Instance();
    if (frame == kStumbleShotFrame && chaser)
    {
        const OrvexEngine::Vector3 offset =
            runner->get_transform()->get_position() - chaser->get_transform()->get_position();
        const OrvexEngine::Vector3 forward = runner->get_transform()->get_forward();
        log.chaserBehind = OrvexEngine::Vector3::Dot(offset, forward);
        log.chaserAside = (offset - forward * log.chaserBehind).get_magnitude();
    }
}

// The runner crossing a plain straight's beacon line sets the beacon off:
// its flag waves; none is set off before the runner gets there.
TEST_F(MissedTurnRun, TheRunnerSetsOffThePlainStraightsBeaconsAsItPasses)
{
    const BeaconLog& beacons = s_Shared->extras.beacons;
    ASSERT_EQ(s_Shared->status, 0);
    EXPECT_EQ(beacons.activeBeforeStart, 0);
    EXPECT_GE(beacons.activations, 2) << "the run passes several plain straights";
    EXPECT_EQ(beacons.wavingAtStart, beacons.activations);
}

// The scene's one quality level (0) asks for the simple shadow: the blob
// lies under the runner, scaled as the switcher scales it, and the
// projectors are off; a low-tier device has destroyed them for good.
TEST_F(MissedTurnRun, TheShadowSwitcherLaysTheSimpleBlobUnderTheRunner)
{
    const ShadowLog& shadow = s_Shared->extras.shadow;
    ASSERT_TRUE(shadow.found) << "no shadow switcher in the scene";
    EXPECT_TRUE(shadow.simpleActive);
    EXPECT_TRUE(shadow.simpleShown);
    EXPECT_LT(shadow.simpleAside, 0.05f);
    EXPECT_FALSE(shadow.projectorFound) << "the projector still draws";
    EXPECT_EQ(shadow.projectorsCleared, shadow.lowTierDevice);
    EXPECT_FLOAT_EQ(shadow.scaledBy2.x, 1.3f);
    EXPECT_FLOAT_EQ(shadow.scaledBy2.y, 2.0f);
    EXPECT_FLOAT_EQ(shadow.scaledBy2.z, 2.0f);
}

// The shooter's prefab comes from its pool drawn and with its collider on
// the ignored layer, flies off ahead of the runner and is back in the pool, once, when
// its second is over.
TEST_F(MissedTurnRun, AShotFromThePoolFliesAheadAndGoesBackOnce)
{
    const ShotLog& shot = s_Shared->extras.shot;
    ASSERT_TRUE(shot.spawned) << "no projectile from the pool";
    EXPECT_TRUE(shot.collides);
    EXPECT_TRUE(shot.drawn);
    EXPECT_EQ(shot.layer, Game::kNoOpLayer.number);
    EXPECT_NEAR(shot.aheadAtLaunch, 20.0f, 1.0f);
    ASSERT_NE(shot.releasedFrame, 0u) << "the shot never went back";
    EXPECT_GT(shot.releasedFrame, RunExtrasWatch::kShotFrame + 1);
    EXPECT_EQ(shot.distinctRetaken, static_cast<size_t>(RunExtrasWatch::kRetakenShots)) << "a shot handed out twice";
    EXPECT_TRUE(shot.releasedRetaken);
}

// A prop from the scene's loader, held over the road ahead of the runner
// and dropped, falls every frame until it lands on the road still ahead of
// the runner and in its line, rests there, and goes back to the loader.
TEST_F(MissedTurnRun, APropDroppedAheadLandsOnTheRoadAndGoesBackToItsLoader)
{
    const PropDropLog& prop = s_Shared->scenery.prop;
    ASSERT_TRUE(prop.spawned) << "no prop from the loader";
    EXPECT_TRUE(prop.spawnMessage);
    EXPECT_FLOAT_EQ(prop.heldHeight, SceneryWatch::kPropHeld) << "it fell while frozen";
    ASSERT_NE(prop.landedFrame, 0u) << "it never landed";
    std::string heights;
    for (const float height : prop.heights)
        heights += std::to_string(height) + " ";
    // It starts at its drop speed, so it is down within a few frames.
    ASSERT_GE(prop.heights.size(), 2u) << heights;
    EXPECT_LE(prop.heights.size(), 5u) << heights;
    for (size_t i = 1; i < prop.heights.size(); ++i)
        EXPECT_LT(prop.heights[i], prop.heights[i - 1]) << heights;
    EXPECT_EQ(prop.heights.back(), 0.0f) << heights;
    EXPECT_GT(prop.aheadAtLanding, 10.0f);
    EXPECT_LT(prop.aheadAtLanding, SceneryWatch::kPropAhead);
    EXPECT_LT(prop.asideAtLanding, 0.5f);
    EXPECT_EQ(prop.restingHeight, 0.0f);
    EXPECT_TRUE(prop.backInLoader);
    EXPECT_TRUE(prop.despawnMessage);
}

// The spawner's effects show 50 ahead of the runner, up and aside within
// the scene's ranges, playing, and go back to their parking place; none
// shows while the runner is in a zone, where no routine runs, and they show
// again once it is out.
TEST_F(MissedTurnRun, AmbientEffectsShowAheadOfTheRunnerButNotInAZone)
{
    const AmbientLog& ambient = s_Shared->scenery.ambient;
    ASSERT_TRUE(ambient.found) << "no ambient spawner in the scene";
    ASSERT_GE(ambient.appearances.size(), 3u);
    for (const AmbientAppearance& shown : ambient.appearances)
    {
        EXPECT_NEAR(shown.ahead, 50.0f, 1.0f) << "frame " << shown.frame;
        EXPECT_GE(shown.up, 5.0f - 1e-3f) << "frame " << shown.frame;
        EXPECT_LE(shown.up, 12.0f + 1e-3f) << "frame " << shown.frame;
        EXPECT_LE(std::abs(shown.side), 10.0f + 1e-3f) << "frame " << shown.frame;
        EXPECT_TRUE(shown.playing) << "frame " << shown.frame;
        EXPECT_FALSE(shown.inZone) << "frame " << shown.frame;
    }
    EXPECT_GE(ambient.parkings, 2);
    EXPECT_GT(ambient.zoneFrames, static_cast<int>(SceneryWatch::kZoneTo - SceneryWatch::kZoneFrom) - 1);
    EXPECT_EQ(ambient.busyZoneFrames, 0);
    const bool shownAfterZone = std::any_of(ambient.appearances.begin(), ambient.appearances.end(),
                                            [](const AmbientAppearance& shown)
                                            { return shown.frame > SceneryWatch::kZoneTo; });
    EXPECT_TRUE(shownAfterZone);
}

// After a stumble the chaser runs close behind the runner, in its line, and
// the frame looked at is written.
TEST_F(MissedTurnRun, AfterAStumbleTheChaserIsCloseBehindTheRunner)
{
    const MissedTurnLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.stumbled);
    EXPECT_GT(log.chaserBehind, 1.0f);
    EXPECT_LT(log.chaserBehind, 8.0f);
    EXPECT_LT(log.chaserAside, 0.5f);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(s_Shared->run.screenshots) / "frame-00420-stumble.png"));
}

TEST_F(MissedTurnRun, TheRunnerThatMissesTheFirstTurnDiesAtItsWallAndTheCauseIsLogged)
{
    const MissedTurnLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.started);
    ASSERT_NE(log.firstTurnId, -1) << "no turn came";
    ASSERT_NE(log.deathFrame, 0u) << "the runner went on";
    EXPECT_EQ(log.deathCause, 10) << "the wall's cause";
    EXPECT_EQ(log.deathLayer, Game::kDeadlyLayer.number);
    EXPECT_TRUE(log.diedOnTurn);
    EXPECT_EQ(log.pieceIds.back(), log.firstTurnId) << "no piece after the turn";
    EXPECT_EQ(log.runState, 2);
    EXPECT_EQ(s_Shared->ui.revivePrompts.size(), 1u);
    const auto logged = std::find_if(s_Shared->messages.begin(), s_Shared->messages.end(),
                                     [](const std::string& message)
                                     { return message.find("Analytics event Death cause=Wall") == 0; });
    EXPECT_NE(logged, s_Shared->messages.end()) << "the death event names the wall";
}
// The zone's gates carry boxes at the runner's height: the entry's tag puts
// the runner in the zone and its fog box hazes the air, the exit's take it
// out again and clear the air.
TEST_F(MissedTurnRun, TheZoneGatesTakeTheRunnerInAndOutAndChangeTheFog)
{
    const MissedTurnLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    EXPECT_EQ(log.zoneEntries, 1);
    EXPECT_EQ(log.zoneExits, 1);
    EXPECT_FLOAT_EQ(log.fogInZone, 0.015f);
    EXPECT_FLOAT_EQ(log.fogAfterZone, 0.0f);
}

// The special zone's entry starts a fixed-speed section at the record's
// section speed; its exit piece ends it, and the section counts as done.
TEST_F(MissedTurnRun, TheSpecialZoneRidesItsSectionAtTheFixedSpeedToItsEnd)
{
    const MissedTurnLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    EXPECT_EQ(log.sectionEntries, 1);
    EXPECT_NEAR(log.sectionSpeed, log.recordSectionSpeed, 0.01f);
    EXPECT_EQ(log.sectionEndPiece, 71);
    EXPECT_EQ(log.sectionsCompleted, 1);
}

// The start prefab's screen overlay hangs under the run's start-area
// parent: the zone's haze shows it faintly and clear air not at all; the
// section's entry darkens it and fades it up, and its end brings back the
// overlay's own white and fades it out.
TEST_F(MissedTurnRun, TheFogBoxesOfTheZoneAndTheSectionDriveTheScreenOverlay)
{
    const MissedTurnLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.overlayFound) << "no screen overlay under the start-area parent";
    EXPECT_FLOAT_EQ(log.overlayInZone, 0.3f);
    EXPECT_FLOAT_EQ(log.overlayAfterZone, 0.0f);
    EXPECT_TRUE(log.overlayBlackInSection);
    EXPECT_EQ(log.overlayInSection, 1.0f);
    ASSERT_NE(log.sectionEndFrame, 0u);
    EXPECT_EQ(log.overlayAfterSection, OrvexEngine::Color(1, 1, 1, 1));
    EXPECT_EQ(log.overlayFadeAfterSection, 0.0f);
}
} // namespace
