// Display connections over the shell's OpenGL ES surfaces on Mesa, with the
// recording engine: screens connected and disconnected, activated by the
// engine, surfaces made again only for what changed, and the content view.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Screen.h"
#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Runs DisplayManager and its connections on headless OpenGL ES surfaces, with the recording
// engine standing in for the real one. A connected screen first gets a bare connection; asking for
// its resolution by index then makes its window, view and surface, and later requests replace
// parts of that surface. The manager, the rendering state, the screen list and the current context
// are shared by the process, so set-up builds them in order and tear-down takes them apart again.
class Displays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording_engine::Reset();
        // Initialize keeps a manager that already exists, so one left over from an earlier test
        // would otherwise carry its connections into this one.
        DisplayManager::Destroy();
        ResetRenderingState();
        foundation::ResetScreens();
        gles::SetHeadless(true);
        InstallShellCallbacks();
        InitShellPlatformFlags();
        // Must follow the engine's reset and precede SelectRenderingAPI, which takes its choice
        // from this list.
        recording_engine::GetKnobs().preferredAPIs = {3};
        controller.SelectRenderingAPI();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // context.
        ASSERT_NE(GetEAGLContext(), nullptr);
        ASSERT_EQ(GetShellRenderingAPI(), 3);
        OrvexRenderingView::InitializeForAPI(3);
        InitRenderingGLES();
        // Comes last, so that the manager starts with the context and the GLES rendering in place.
        DisplayManager::Initialize();
    }
    void TearDown() override
    {
        // The connections go first, while the context their surfaces were made in still exists;
        // the current context is let go last.
        DisplayManager::Destroy();
        ResetRenderingState();
        foundation::ResetScreens();
        OrvexRenderingView::InitializeForAPI(0);
        gles::Context::ClearCurrent();
    }

    static std::shared_ptr<foundation::Screen> Connect()
    {
        // 640x360 points at scale 2 are 1280x720 pixels, the same as the one mode, so a new
        // surface renders at the layer's own size.
        auto screen =
            std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 640, 360}, 2.0f, std::nullopt,
                                                 std::vector<foundation::ScreenMode>{{1280, 720}});
        foundation::ConnectScreen(screen);
        return screen;
    }
    static int SurfacedDisplays()
    {
        int count = 0;
        // The walk passes over displays without a surface. That makes this a count of surfaces,
        // not of connections: the fixture's main display has none and adds nothing.
        DisplayManager::Instance()->EnumerateDisplays([&count](DisplayConnection&) { ++count; });
        return count;
    }
    // The GL objects and engine surfaces a recreation may replace.
    struct Objects
    {
        uint32_t system, target, msaa, depth;
        void* engineColor;
        // Compares GL names and the engine's pointer, so "kept" is judged by identity and not by
        // size or content.
        bool operator==(const Objects&) const = default;
    };
    static Objects ObjectsOf(const OrvexDisplaySurfaceGLES& s)
    {
        return {s.systemFramebuffer, s.targetFramebuffer, s.msaaFramebuffer, s.depthRenderbuffer,
                s.engineColorBuffer};
    }

    OrvexAppController controller;
};

TEST_F(Displays, AScreenConnectedAfterStartUpHasAConnectionButNoSurfaceUntilTheEngineActivatesIt)
{
    const std::shared_ptr<foundation::Screen> screen = Connect();
    DisplayManager* manager = DisplayManager::Instance();
    // The main display and the new one.
    EXPECT_EQ(GetDisplayCount(), 2u);
    DisplayConnection* connection = manager->Display(screen.get());
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->GetSurface(), nullptr);
    EXPECT_EQ(screen->overscanCompensation, 2);
    EXPECT_EQ(connection->GetScreenSize(), (DisplaySize{1280, 720})) << "the preferred mode's size";
    EXPECT_EQ(recording_engine::CallsStartingWith("UpdateDisplayList"),
              std::vector<std::string>{"UpdateDisplayList 2"});
    EXPECT_EQ(SurfacedDisplays(), 0);

    // Reads like a query but activates the display: a connection without a surface gets its
    // window, view and surface here. Index 0 is the main display, so 1 is the first screen
    // connected after it.
    const DisplayRecord* record = GetDisplaySystemResolution(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->renderingWidth, 1280);
    EXPECT_EQ(record->renderingHeight, 720);
    const OrvexDisplaySurfaceGLES* surface = connection->SurfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->systemFramebuffer, 0u);
    EXPECT_EQ(surface->targetFramebuffer, 0u) << "the layer's size needs no offscreen target";
    ASSERT_NE(connection->GetWindow(), nullptr);
    EXPECT_TRUE(connection->GetWindow()->IsKeyAndVisible());
    EXPECT_EQ(connection->GetWindow()->screen, screen.get());
    EXPECT_EQ(SurfacedDisplays(), 1);

    const Objects before = ObjectsOf(*surface);
    GetDisplaySystemResolution(1);
    EXPECT_EQ(ObjectsOf(*connection->SurfaceGLES()), before) << "an active display keeps its surface";
}

TEST_F(Displays, DisconnectingDetachesTheCamerasOfItsSurfacesBeforeTheListIsRebuilt)
{
    const std::shared_ptr<foundation::Screen> active = Connect();
    // Never activated, so it has a connection but no surface. The end of the test disconnects it
    // to see that no detach is sent.
    const std::shared_ptr<foundation::Screen> idle = Connect();
    GetDisplaySystemResolution(1);
    const OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance()->Display(active.get())->SurfaceGLES();
    ASSERT_NE(surface, nullptr);
    // Copied now, because the surface goes away with its connection and could not be read after
    // the disconnect.
    const std::pair<void*, void*> surfaces{surface->engineColorBuffer, surface->engineDepthBuffer};
    recording_engine::Reset();
    InstallShellCallbacks();

    foundation::DisconnectScreen(active.get());
    EXPECT_EQ(recording_engine::GetKnobs().detachedSurfaces,
              (std::vector<std::pair<void*, void*>>{surfaces}));
    // One colour and one depth surface are detached first, while they still exist, and only then
    // is the list sent. Its 2 displays are the main one and the idle one.
    EXPECT_EQ(recording_engine::GetCalls(),
              (std::vector<std::string>{"DetachSurfacesFromCameras 1 1", "UpdateDisplayList 2"}));
    EXPECT_EQ(DisplayManager::Instance()->Display(active.get()), nullptr);

    // Without a surface there is nothing to detach.
    foundation::DisconnectScreen(idle.get());
    // Still the one call from the active screen.
    EXPECT_EQ(recording_engine::CallsStartingWith("DetachSurfacesFromCameras").size(), 1u);
    EXPECT_EQ(GetDisplayCount(), 1u);
}

TEST_F(Displays, AVisitThatDisconnectsAScreenStillToBeVisitedSkipsIt)
{
    const std::shared_ptr<foundation::Screen> first = Connect();
    const std::shared_ptr<foundation::Screen> second = Connect();
    // Both need a surface. Without one the second screen would be passed over anyway, and the test
    // would prove nothing about the disconnect.
    GetDisplaySystemResolution(1);
    GetDisplaySystemResolution(2);
    std::vector<const foundation::Screen*> visited;
    DisplayManager::Instance()->EnumerateDisplays(
        [&](DisplayConnection& display)
        {
            visited.push_back(display.GetScreen().get());
            foundation::DisconnectScreen(second.get());
        });
    // The main display has no surface and is not visited either, which leaves the first screen
    // alone.
    EXPECT_EQ(visited, std::vector<const foundation::Screen*>{first.get()});
    EXPECT_EQ(GetDisplayCount(), 2u);
}

TEST_F(Displays, ARequestedRenderingResolutionTakesEffectAfterThePresentOfItsFrame)
{
    const std::shared_ptr<foundation::Screen> screen = Connect();
    GetDisplaySystemResolution(1);
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen.get());
    connection->RequestRenderingResolution({640, 360});
    EXPECT_EQ(connection->SurfaceGLES()->targetWidth, 1280u) << "not before the frame is presented";
    connection->Present();
    const OrvexDisplaySurfaceGLES* surface = connection->SurfaceGLES();
    EXPECT_EQ(surface->targetWidth, 640u);
    EXPECT_EQ(surface->targetHeight, 360u);
    // The system size stays with the layer while the target shrinks, so the two now differ and the
    // target needs a framebuffer of its own.
    EXPECT_EQ(surface->systemWidth, 1280u);
    EXPECT_NE(surface->targetFramebuffer, 0u) << "a smaller target renders offscreen";
    EXPECT_EQ(connection->GetRequestedRenderingSize(), (DisplaySize{640, 360}));
    const Objects after = ObjectsOf(*surface);
    connection->Present();
    EXPECT_EQ(ObjectsOf(*connection->SurfaceGLES()), after) << "consumed by the first present";
}

TEST_F(Displays, AResolutionAppliedAtPresentHandsOnlyTheMainDisplaysNewSurfacesToTheEngine)
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    const foundation::Rect bounds = foundation::GetMainScreen()->GetBounds();
    auto view = std::make_shared<OrvexRenderingView>(bounds);
    view->contentScaleFactor = 2.0f;
    // The main display is handed its window and view from outside; it does not make them on
    // activation as the external screens do.
    main->CreateWithWindowAndView(std::make_shared<foundation::Window>(bounds), view);
    main->RecreateSurface({0, -1, -1, 0, 0, 0});
    const std::shared_ptr<foundation::Screen> external = Connect();
    GetDisplaySystemResolution(1);
    DisplayConnection* second = DisplayManager::Instance()->Display(external.get());
    // Making the main surface above may already have recorded a size, so the list is emptied
    // before the presents under test.
    recording_engine::GetKnobs().mainDisplaySurfaceSizes.clear();

    // The external display's surfaces do change here. The list must stay empty all the same,
    // because it is for the main display's surfaces.
    second->RequestRenderingResolution({320, 180});
    second->Present();
    main->Present();
    EXPECT_TRUE(recording_engine::GetKnobs().mainDisplaySurfaceSizes.empty())
        << "nothing changed on the main display";
    main->RequestRenderingResolution({200, 100});
    main->Present();
    EXPECT_EQ(recording_engine::GetKnobs().mainDisplaySurfaceSizes,
              (std::vector<std::pair<int, int>>{{200, 100}}));
}

TEST_F(Displays, ARecreationMakesAgainOnlyWhatItsParametersOrTheLayerChanged)
{
    const std::shared_ptr<foundation::Screen> screen = Connect();
    GetDisplaySystemResolution(1);
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen.get());
    // The values are samples, width, height, colour space, no depth, and a last one that stays 0
    // throughout. 800x450 differs from the 1280x720 layer, so rendering is offscreen from the
    // start and a change of target can be seen.
    const RenderingSurfaceParams base{0, 800, 450, 0, 0, 0};
    connection->RecreateSurface(base);
    // The rows build on each other: each is compared with the surface the row before it left, so
    // their order matters. "No depth", for example, differs from "multisampling" in the fifth
    // value alone, and "render size and depth" then changes the width from 800 to 400 and brings
    // depth back.
    const struct
    {
        const char* change;
        RenderingSurfaceParams params;
        bool system, target, depth;
    } cases[] = {
        {"nothing", base, false, false, false},
        {"multisampling", {4, 800, 450, 0, 0, 0}, false, true, true},
        {"no depth", {4, 800, 450, 0, 1, 0}, false, false, true},
        {"colour space only", {4, 800, 450, 1, 1, 0}, false, false, false},
        {"render size and depth", {4, 400, 450, 1, 0, 0}, false, true, true},
    };
    for (const auto& c : cases)
    {
        const Objects before = ObjectsOf(*connection->SurfaceGLES());
        connection->RecreateSurface(c.params);
        const Objects after = ObjectsOf(*connection->SurfaceGLES());
        EXPECT_EQ(after.system != before.system, c.system) << c.change;
        // Either framebuffer counts, since multisampling and a new size need not replace the same
        // one.
        EXPECT_EQ(after.target != before.target || after.msaa != before.msaa, c.target) << c.change;
        EXPECT_EQ(after.depth != before.depth, c.depth) << c.change;
    }
    // The colour space was taken over even though its row replaced no object: it is a setting of
    // the surface, not a reason to build it again.
    EXPECT_EQ(connection->SurfaceGLES()->srgbWrite, 1);

    // -1 follows the layer, which the view's bounds decide.
    connection->RecreateSurface({0, -1, -1, 0, 0, 0});
    EXPECT_EQ(connection->SurfaceGLES()->targetWidth, 1280u);
    // 320x360 points at scale 2 make a layer of 640x720 pixels.
    connection->GetView()->SetFrame({0, 0, 320, 360});
    // Taken after the frame change, so any difference found below comes from RecreateSurface.
    const Objects before = ObjectsOf(*connection->SurfaceGLES());
    connection->RecreateSurface({0, -1, -1, 0, 0, 0});
    EXPECT_NE(ObjectsOf(*connection->SurfaceGLES()).system, before.system) << "a new layer size";
    EXPECT_EQ(connection->SurfaceGLES()->systemWidth, 640u);
    // With a surface the connection reports the size it now has, no longer the 1280x720 of the
    // screen's mode.
    EXPECT_EQ(connection->GetScreenSize(), (DisplaySize{640, 720}));
}

TEST_F(Displays, TheScaleFactorIsTheNativeScaleWhereAnsweredAndOneForNaN)
{
    const struct
    {
        float scale;
        std::optional<float> native;
        // A native scale, where there is one, wins over the plain scale: 3 over 2. NaN counts as
        // an answer too, so the last row must give 1 and not fall back to the scale of 2.
        float factor;
    } cases[] = {{2, std::nullopt, 2}, {2, 3.0f, 3}, {2, std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& c : cases)
    {
        const foundation::Screen screen(foundation::Rect{0, 0, 10, 10}, c.scale, c.native, {});
        EXPECT_EQ(ScreenScaleFactor(screen), c.factor);
    }
}

TEST_F(Displays, ASecondInitializeKeepsTheManagerAndTheMainScreenMakesNoViewOfItsOwn)
{
    DisplayManager* first = DisplayManager::Instance();
    // Empties what earlier code may have left, because the list is compared as a whole below.
    foundation::TakeAssertionFailures();
    testing::internal::CaptureStderr();
    // The second call, since SetUp made the first. It is reported as an assertion failure and the
    // existing manager stays, so pointers to it remain valid.
    DisplayManager::Initialize();
    first->MainDisplay()->CreateView(true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(DisplayManager::Instance(), first);
    EXPECT_EQ(foundation::TakeAssertionFailures(),
              (std::vector<std::string>{
                  "[DisplayManager Initialize] called after creating handler",
                  "DisplayConnection for mainScreen should be created with createWithWindow:andView:"}));
    // The refused call leaves the connection without a view, instead of one that its owner never
    // supplied.
    EXPECT_EQ(first->MainDisplay()->GetView(), nullptr);
}

TEST_F(Displays, TheContentViewReportsEveryLayoutButFlagsOnlyASizeChange)
{
    auto view = std::make_shared<OrvexView>(foundation::Rect{0, 0, 320, 480}, 2.0f);
    ASSERT_NE(view->GetDrawableLayer(), nullptr);
    EXPECT_EQ(view->GetDrawableLayer()->GetPixelWidth(), 640);
    recording_engine::Reset();
    view->LayoutSubviews();
    EXPECT_FALSE(view->IsFlaggedForRecreation());
    // 320x480 points at scale 2 are 640x960 pixels. The size is reported although this layout
    // changed nothing.
    EXPECT_EQ(recording_engine::CallsStartingWith("NotifySurfaceSizeChanged"),
              std::vector<std::string>{"NotifySurfaceSizeChanged 640 960 0"});
    // Turning the view on its side makes 960x640 pixels, a different size, so the layout after it
    // raises the flag.
    view->SetFrame({0, 0, 480, 320});
    view->LayoutSubviews();
    EXPECT_TRUE(view->IsFlaggedForRecreation());
    // Graphics are not initialised here: a recreation only clears the flag.
    view->RecreateGLESSurface();
    EXPECT_FALSE(view->IsFlaggedForRecreation());
    // Shows that the call above cleared the flag without building a surface on the way.
    EXPECT_EQ(DisplayManager::Instance()->MainDisplay()->GetSurface(), nullptr);
}

TEST_F(Displays, ARotationFromAnUnknownOrientationTakesTheTargetAndAKnownOneTurnsTheContent)
{
    auto view = std::make_shared<OrvexView>(foundation::Rect{0, 0, 320, 480}, 1.0f);
    const struct
    {
        // The first call brings the view to the row's start, relying on the rule that a rotation
        // from 0, the unknown orientation, takes its target as it is. The second call is the one
        // under test. In the last row 9 is not an orientation, so the content keeps its 1 even
        // though the rotation comes from 0.
        int start, to, from, content;
    } cases[] = {{0, 3, 0, 3}, {1, 3, 1, 3}, {1, 2, 1, 2}, {3, 1, 3, 1}, {1, 9, 0, 1}};
    for (const auto& c : cases)
    {
        view->WillRotateToOrientation(c.start, 0);
        view->WillRotateToOrientation(c.to, c.from);
        EXPECT_EQ(view->GetContentOrientation(), c.content) << c.start << " " << c.from << "->" << c.to;
    }
}
// --- Hostile use: screens announced twice, disconnected inside a walk or by
// observers nested in the delivery, and a change of the depth buffer alone.

// A screen connected after start-up, then activated by the engine at the index.
std::shared_ptr<foundation::Screen> ConnectActive(int index)
{
    auto screen = std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 32, 16}, 1.0f, std::nullopt,
                                                       std::vector<foundation::ScreenMode>{{32, 16}});
    foundation::ConnectScreen(screen);
    // The index must be the one the new screen has just received: 1 for the first screen after the
    // main one, 2 for the next. Another index would activate a different display and leave this
    // one without a surface.
    GetDisplaySystemResolution(index);
    return screen;
}

TEST_F(Displays, AScreenAnnouncedTwiceKeepsItsOneConnectionAndItsSurface)
{
    const std::shared_ptr<foundation::Screen> external = ConnectActive(1);
    const std::shared_ptr<foundation::Screen> main = foundation::GetMainScreen();
    DisplayManager* manager = DisplayManager::Instance();
    // The two differ in what could be lost: the external display has a surface, while the main one
    // has none and must not gain one.
    for (const std::shared_ptr<foundation::Screen>& screen : {main, external})
    {
        SCOPED_TRACE(screen == main ? "main screen" : "external screen");
        DisplayConnection* before = manager->Display(screen.get());
        const OrvexDisplaySurfaceBase* surface = before->GetSurface();
        // The screen list itself turns down a repeated connect. The post below does not go through
        // the list, so there the manager has to recognise the screen on its own.
        EXPECT_FALSE(foundation::ConnectScreen(screen));
        // A notification posted again by anyone else must not replace it either.
        foundation::NotificationCenter::Default().Post(foundation::kScreenDidConnectNotification,
                                                       screen.get());
        EXPECT_EQ(foundation::GetScreens().size(), 2u);
        EXPECT_EQ(manager->DisplayCount(), 2u);
        // The same address, not just an equal count: a replaced connection would leave callers
        // holding a pointer to the old one.
        EXPECT_EQ(manager->Display(screen.get()), before);
        EXPECT_EQ(before->GetSurface(), surface);
    }
    EXPECT_EQ(manager->MainDisplay(), manager->Display(main.get()))
        << "the main display is never a dangling one";
    EXPECT_TRUE(foundation::DisconnectScreen(external.get()));
    EXPECT_EQ(manager->Display(external.get()), nullptr) << "one disconnect ends the one connection";
}

TEST_F(Displays, AConnectionDisconnectedInsideAWalkLivesUntilTheWalkEnds)
{
    const std::shared_ptr<foundation::Screen> first = ConnectActive(1);
    const std::shared_ptr<foundation::Screen> second = ConnectActive(2);
    DisplayManager* manager = DisplayManager::Instance();
    std::vector<const foundation::Screen*> visited;
    // The visited connection is removed during its own visit, unlike the earlier test, where a
    // later one is removed. The manager forgets it at once, but the reference handed to the
    // visitor must stay valid until the walk is over.
    manager->EnumerateDisplays(
        [&](DisplayConnection& display)
        {
            const foundation::Screen* screen = display.GetScreen().get();
            if (screen == first.get())
            {
                // The caller goes on with the connection it was handed.
                foundation::DisconnectScreen(screen);
                // Uses the connection after its screen is gone, which would touch freed memory if
                // the disconnect destroyed it on the spot.
                display.Present();
                EXPECT_EQ(display.GetScreen().get(), screen);
            }
            visited.push_back(screen);
        });
    // Removing the current entry must not make the walk step over the next one.
    EXPECT_EQ(visited, (std::vector<const foundation::Screen*>{first.get(), second.get()}));
    EXPECT_EQ(manager->Display(first.get()), nullptr);
    // The main display and the second screen.
    EXPECT_EQ(manager->DisplayCount(), 2u);
    EXPECT_EQ(recording_engine::CallsStartingWith("DetachSurfacesFromCameras").size(), 1u);
}

TEST_F(Displays, AScreenWithoutModesAndWithANaNNativeScaleRendersAtItsSizeInPoints)
{
    const auto screen = std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 48, 24}, 3.0f,
                                                             std::numeric_limits<float>::quiet_NaN(),
                                                             std::vector<foundation::ScreenMode>{});
    foundation::ConnectScreen(screen);
    const DisplayConnection* connection = DisplayManager::Instance()->Display(screen.get());
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(screen->GetCurrentMode().has_value());
    // With neither a mode nor a surface there is no size to report yet.
    EXPECT_EQ(connection->GetScreenSize(), (DisplaySize{0, 0}));
    const DisplayRecord* record = GetDisplaySystemResolution(1);
    ASSERT_NE(record, nullptr);
    // A NaN native scale gives a factor of 1, so 48 points become 48 pixels and not 48 x 3 = 144.
    EXPECT_EQ(record->renderingWidth, 48);
    EXPECT_EQ(record->renderingHeight, 24);
    EXPECT_NE(connection->SurfaceGLES()->systemFramebuffer, 0u);
}

TEST_F(Displays, TheEnginesDepthSurfaceFollowsAChangeOfTheDepthBufferAlone)
{
    const std::shared_ptr<foundation::Screen> screen = ConnectActive(1);
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen.get());
    // Each row starts from the surface the row before it left, so depth is dropped and brought
    // back at both sample counts. The size follows the layer and stays the same throughout, which
    // leaves samples and depth as the only changes.
    const struct
    {
        const char* change;
        int32_t samples, noDepthStencil;
    } cases[] = {{"depth dropped", 0, 1},
                 {"depth back", 0, 0},
                 {"4x", 4, 0},
                 {"dropped at 4x", 4, 1},
                 {"back at 4x", 4, 0}};
    for (const auto& c : cases)
    {
        connection->RecreateSurface({c.samples, -1, -1, 0, c.noDepthStencil, 0});
        const OrvexDisplaySurfaceGLES* surface = connection->SurfaceGLES();
        // The engine keeps a depth surface object even when there is no depth buffer; what comes
        // and goes is its storage.
        ASSERT_NE(surface->engineDepthBuffer, nullptr) << c.change;
        EXPECT_EQ(surface->depthRenderbuffer == 0, c.noDepthStencil == 1) << c.change;
        // Storage and renderbuffer must agree in every row. A recreation that replaced the buffer
        // without updating the engine's object would show up here.
        EXPECT_EQ(SurfaceHasStorage(surface->engineDepthBuffer), surface->depthRenderbuffer != 0) << c.change;
    }
}

// Observers that connect and disconnect a companion screen whenever another
// screen comes and goes, nested inside the centre's delivery: after 100,000
// rounds nothing has grown.
TEST_F(Displays, AHundredThousandNestedConnectsAndDisconnectsLeaveNothingBehind)
{
    const std::shared_ptr<foundation::Screen> screen = std::make_shared<foundation::Screen>(
        foundation::Rect{0, 0, 32, 16}, 1.0f, std::nullopt, std::vector<foundation::ScreenMode>{{32, 16}});
    const std::shared_ptr<foundation::Screen> companion = std::make_shared<foundation::Screen>(
        foundation::Rect{0, 0, 32, 16}, 1.0f, std::nullopt, std::vector<foundation::ScreenMode>{{32, 16}});
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // Counts the observers already present, so the check at the end does not depend on how many
    // the shell itself registers.
    const size_t connectObservers = center.GetObserverCount(foundation::kScreenDidConnectNotification);
    center.AddObserver(this, foundation::kScreenDidConnectNotification,
                       [&](const foundation::Notification& note)
                       {
                           // Connecting the companion posts this same notification again from
                           // inside the delivery. The test on the object stops that nested round
                           // from connecting anything further.
                           if (note.object == screen.get())
                               foundation::ConnectScreen(companion);
                       });
    center.AddObserver(this, foundation::kScreenDidDisconnectNotification,
                       [&](const foundation::Notification& note)
                       {
                           if (note.object == screen.get())
                               foundation::DisconnectScreen(companion.get());
                       });
    DisplayManager* manager = DisplayManager::Instance();
    for (int round = 0; round < 100000; ++round)
    {
        foundation::ConnectScreen(screen);
        // The main display, the screen and its companion. The nested connect is complete when
        // ConnectScreen returns, so the count can be read at once. ASSERT ends the test at the
        // first bad round instead of reporting all that follow.
        ASSERT_EQ(manager->DisplayCount(), 3u) << round;
        foundation::DisconnectScreen(screen.get());
        ASSERT_EQ(manager->DisplayCount(), 1u) << round;
    }
    EXPECT_EQ(foundation::GetScreens().size(), 1u);
    // The one more is the connect observer this test added, which is still registered here.
    EXPECT_EQ(center.GetObserverCount(foundation::kScreenDidConnectNotification), connectObservers + 1);
    // Drops both observers at once. Their handlers refer to locals of this test, so they must not
    // outlive it.
    center.RemoveObserver(this);
    // The handlers hold the screens by reference and add nothing to the count. A count of 1
    // therefore means that no screen list, connection or window still owns the screen.
    EXPECT_EQ(screen.use_count(), 1);
    EXPECT_EQ(companion.use_count(), 1);
}
} // namespace

namespace
{
TEST_F(Displays, TheCurrentContextIsTheDisplayContextTheShellMadeCurrent)
{
    // Clears the context SetUp left current, so the activation below has to make its own current
    // to build the surface.
    gles::Context::ClearCurrent();
    const std::shared_ptr<foundation::Screen> screen = Connect();
    GetDisplaySystemResolution(1);
    // Cleared again after the activation, so that a context seen inside the scope was put there by
    // the scope.
    gles::Context::ClearCurrent();
    EXPECT_EQ(GetCurrentEAGLContext(), nullptr);
    OrvexDisplaySurfaceGLES* surface = DisplayManager::Instance()->Display(screen.get())->SurfaceGLES();
    ASSERT_NE(surface, nullptr);
    {
        // Makes the surface's context current for this block and puts back the previous state at
        // its end, which here is no context at all.
        ScopedEAGLContext scope(surface);
        EXPECT_EQ(GetCurrentEAGLContext(), surface->context.get());
    }
    EXPECT_EQ(GetCurrentEAGLContext(), nullptr) << "the scope restored no context";
}
} // namespace
