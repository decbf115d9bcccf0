// The power-up panel's pickup hints over the game scene of the built bundle,
// played through bilm's shell on the main road's phone (60 frames a second):
// a run starts, and once it is under way each of the seven hints is asked
// for over a point ahead of the run's camera, as the pickup code asks with a
// pickup's world position. The interface camera holds each overlay over its
// pickup between its near and far planes, and the very next frames picture
// each hint's icon there.

#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/RefArrays.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/UIManager.h"
#include "game/track/TrackGenerator.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Transform.h"
#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/support/GameScene.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/ShotPicture.h"
#include "toolkit/UICamera.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

constexpr uint64_t kStartFrame = 12;
// A frame of the run well before its first junction.
constexpr uint64_t kHintFrame = 120;
constexpr long kFrames = kHintFrame + 5;
// Plain pieces before a turn (environment 1's 9, 0 and 7).
constexpr int32_t kPlannedPieces[] = {9, 0, 9, 0, 9, 0, 7};
constexpr int kHints = 7;

struct HintCase
{
    float viewportX, viewportY; // where the pickup is on the screen, 0 to 1 from the bottom left
    std::array<int, 3> icon;    // the icon's colour (content/ui/hud/hints.pieces)
};
// Apart from each other and from the HUD's counters, meter and pause button.
constexpr HintCase kCases[kHints] = {
    {0.2f, 0.75f, {230, 38, 38}}, {0.5f, 0.75f, {51, 115, 255}}, {0.8f, 0.75f, {64, 204, 77}},
    {0.2f, 0.55f, {255, 102, 179}}, {0.5f, 0.55f, {51, 242, 230}}, {0.8f, 0.55f, {255, 217, 25}},
    {0.5f, 0.35f, {153, 77, 217}},
};
// How far ahead of the camera the pickups are.
constexpr float kPickupDepth = 20.0f;

using SceneObjects::ActiveInHierarchy;
using SceneObjects::Alive;

// Where the interface camera holds one overlay.
struct Placed
{
    Vector3 pickupOnScreen; // pixels from the bottom left
    Vector3 overlayOnScreen;
    bool shown = false;
};

struct HintLog
{
    bool started = false;
    bool asked = false;
    float nearPlane = 0.0f, farPlane = 0.0f;
    int screenWidth = 0, screenHeight = 0;
    std::array<Placed, kHints> placed;
};

class PickupHintScene : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::ofstream input(shared.folder / "input.txt");
        for (const uint64_t offset : {1, 2})
            input << kHintFrame + offset << " screenshot hint\n";
        input.close();
        shared.run.input = shared.folder / "input.txt";
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.screenshots = shared.folder / "shots";
        shared.run.frames = kFrames;
        shared.run.actions[kStartFrame] = [] { s_Shared->StartRun(); };
        shared.run.actions[kHintFrame] = [] { s_Shared->AskForHints(); };
        shared.status = shared.run.Run();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void StartRun();
        void AskForHints();

        TemporaryFolder folder;
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        // The main road's phone, which runs at 60 frames a second.
        ScopedEnvironmentVariable phone{"ORVEX_DEVICE_PROFILE", ORVEX_CONTENT_DIR "/replays/DeviceProfile.txt"};
        ShellGameRun run;
        int status = -1;
        HintLog log;
        RegistryRecords records;
    };
    static inline std::unique_ptr<Shared> s_Shared;

    static Picture Shot(uint64_t frame)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "frame-%05llu-hint.png", static_cast<unsigned long long>(frame));
        return ReadPicture(s_Shared->run.screenshots + "/" + name);
    }
};

void PickupHintScene::Shared::StartRun()
{
    const Ref<Game::GameController> controller = Game::GameController::get_Instance();
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    if (!Alive(controller) || !Alive(manager))
        return;
    PrepareFirstSceneRun();
    controller->links.records = &records;
    if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
        for (const int32_t id : kPlannedPieces)
            generator->PlannedList->Add(id);
    // A new player's launch greets with the message popup, which a tap closes.
    if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
        manager->messagePopup->Close();
    manager->BeginRun();
    log.started = controller->runStarted;
}

void PickupHintScene::Shared::AskForHints()
{
    const Ref<Game::PowerUpPanel> panel = Game::PowerUpPanel::get_Instance();
    const Ref<Game::CameraRig> rig = Game::CameraRig::get_Instance();
    const Ref<OrvexEngine::Camera> interface = Toolkit::UICamera::get_mainCamera();
    if (!Alive(panel) || !Alive(rig) || !Alive(interface))
        return;
    const Ref<OrvexEngine::Camera> world = rig->GetComponent<OrvexEngine::Camera>();
    if (!Alive(world))
        return;
    using Show = void (Game::PowerUpPanel::*)(Vector3);
    const Show shows[kHints] = {&Game::PowerUpPanel::ShowPickupHint0, &Game::PowerUpPanel::ShowPickupHint1,
                                &Game::PowerUpPanel::ShowPickupHint2, &Game::PowerUpPanel::ShowPickupHint3,
                                &Game::PowerUpPanel::ShowPickupHint4, &Game::PowerUpPanel::ShowPickupHint5,
                                &Game::PowerUpPanel::ShowPickupHint6};
    for (int hint = 0; hint < kHints; ++hint)
    {
        const Vector3 pickup =
            world->ViewportToWorldPoint(Vector3(kCases[hint].viewportX, kCases[hint].viewportY, kPickupDepth));
        (panel.Get()->*shows[hint])(pickup);
        const Ref<OrvexEngine::GameObject> overlay = Game::RefArrays::At(panel->hintOverlays, hint);
        Placed& placed = log.placed[static_cast<size_t>(hint)];
        placed.pickupOnScreen = world->WorldToScreenPoint(pickup);
        placed.overlayOnScreen = interface->WorldToScreenPoint(overlay->get_transform()->get_position());
        placed.shown = ActiveInHierarchy(overlay);
    }
    log.nearPlane = interface->get_nearClipPlane();
    log.farPlane = interface->get_farClipPlane();
    log.screenWidth = OrvexEngine::Screen::get_width();
    log.screenHeight = OrvexEngine::Screen::get_height();
    log.asked = true;
}

// Each overlay is placed over its pickup's screen point, inside the depth
// the interface camera draws.
TEST_F(PickupHintScene, EachHintIsPlacedOverItsPickupInsideTheInterfaceCamerasView)
{
    const HintLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.started) << "the run did not start";
    ASSERT_TRUE(log.asked) << "no panel, camera rig or interface camera";
    for (int hint = 0; hint < kHints; ++hint)
    {
        const Placed& placed = log.placed[static_cast<size_t>(hint)];
        EXPECT_TRUE(placed.shown) << "hint " << hint;
        EXPECT_NEAR(placed.overlayOnScreen.x, placed.pickupOnScreen.x, 1.0f) << "hint " << hint;
        EXPECT_NEAR(placed.overlayOnScreen.y, placed.pickupOnScreen.y, 1.0f) << "hint " << hint;
        EXPECT_GE(placed.overlayOnScreen.z, log.nearPlane) << "hint " << hint << " is before the near plane";
        EXPECT_LE(placed.overlayOnScreen.z, log.farPlane) << "hint " << hint << " is beyond the far plane";
    }
}

// The two frames right after the ask picture each hint's icon in its colour
// at its pickup's point: the icon does not wait for the notice's flight
// towards its target to bring it into the camera's view.
TEST_F(PickupHintScene, TheNextFramesPictureEachHintsIconAtItsPickup)
{
    const HintLog& log = s_Shared->log;
    ASSERT_TRUE(log.asked);
    for (const uint64_t frame : {kHintFrame + 1, kHintFrame + 2})
    {
        const Picture picture = Shot(frame);
        ASSERT_GT(picture.width, 0) << "frame " << frame;
        const double scale = static_cast<double>(picture.width) / log.screenWidth;
        for (int hint = 0; hint < kHints; ++hint)
        {
            const Vector3& at = log.placed[static_cast<size_t>(hint)].pickupOnScreen;
            const int x = static_cast<int>(at.x * scale);
            const int y = static_cast<int>((log.screenHeight - at.y) * scale);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < picture.width && y < picture.height) << "hint " << hint;
            const uint8_t* pixel = picture.Pixel(x, y);
            bool near = true;
            for (int channel = 0; channel < 3; ++channel)
                near = near && std::abs(pixel[channel] - kCases[hint].icon[channel]) <= 8;
            EXPECT_TRUE(near) << "frame " << frame << ": hint " << hint << " at (" << x << ", " << y << ") is "
                              << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
        }
    }
}
} // namespace
