#pragma once
// The shell drives every connected screen through one display connection:
// the screen, a window and view on it, and the screen's display surface
// record. The display manager owns the connections, follows screens being
// connected and disconnected, tells the engine when the list changes, and
// runs the per-frame hooks and the present on every display that has a
// surface. Main thread only.

#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/MetalHelper.h"
#include "Classes/UI/ScreenshotMarks.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace foundation
{
struct Notification;
class Screen;
class View;
class Window;
} // namespace foundation

struct DisplaySize
{
    float width = 0, height = 0;
    bool operator==(const DisplaySize& other) const = default;
};

class DisplayConnection
{
public:
    // Sets the screen to its preferred mode with overscan compensation 2; the
    // screen size is that mode's.
    explicit DisplayConnection(std::shared_ptr<foundation::Screen> screen);
    // Destroys the surface's GL objects and engine surfaces, then its context.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // The screen size becomes the view's layer size in pixels.
    void CreateWithWindowAndView(std::shared_ptr<foundation::Window> window,
                                 std::shared_ptr<foundation::View> view);
    // A window on the screen and a view filling it (a rendering view, or a
    // plain one), shown at once when asked. The main screen's connection gets
    // its window and view from the application controller instead.
    void CreateView(bool useForRendering, bool showRightAway = true);
    void ShouldShowWindow(bool show);

    // Makes the surface record once: on OpenGL ES with its own context of
    // the master context's sharegroup, on Metal with the view's layer, the
    // shell's device and a command queue of its own; nothing before an API
    // is chosen.
    void InitRendering();
    // Makes again what the parameters, the layer's size and the extensions
    // ask to change: the system, target, depth and engine surfaces.
    void RecreateSurface(const RenderingSurfaceParams& params);
    // The surface is made at this size after the next present.
    void RequestRenderingResolution(DisplaySize size);

    void StartFrameRendering();
    void EndFrameRendering();
    // Presents the layer (and writes the presented image when screenshots
    // are on and this is the main display), then applies a requested
    // rendering resolution; the main display's new surfaces go to the engine.
    void Present();

    // Metal presents when the engine commits the frame's command buffer:
    // after that commit, the frame the last Present presented is written
    // as the OpenGL ES present writes its own.
    void WriteCommittedFrame();

    const std::shared_ptr<foundation::Screen>& GetScreen() const { return m_Screen; }
    const std::shared_ptr<foundation::Window>& GetWindow() const { return m_Window; }
    const std::shared_ptr<foundation::View>& GetView() const { return m_View; }
    DisplaySize GetScreenSize() const { return m_ScreenSize; }
    DisplaySize GetRequestedRenderingSize() const { return m_RequestedRenderingSize; }
    OrvexDisplaySurfaceBase* GetSurface() const;
    OrvexDisplaySurfaceGLES* SurfaceGLES() const;
    // Null unless Metal is the surface's API.
    OrvexDisplaySurfaceMTL* SurfaceMTL() const { return m_SurfaceMTL.get(); }
    int GetPresentedFrameCount() const { return m_PresentedFrames; }

private:
    void WritePresentedImage();
    void RecreateSurfaceMTL(const RenderingSurfaceParams& params);

    bool m_NeedRecreateSurface = false;
    DisplaySize m_RequestedRenderingSize{-1, -1};
    std::shared_ptr<foundation::Screen> m_Screen;
    std::shared_ptr<foundation::Window> m_Window;
    std::shared_ptr<foundation::View> m_View;
    DisplaySize m_ScreenSize;
    std::unique_ptr<OrvexDisplaySurfaceGLES> m_Surface;
    std::unique_ptr<OrvexDisplaySurfaceMTL> m_SurfaceMTL;
    int m_PresentedFrames = 0;
    // Metal: the presented frame's number until it is written, else -1, and
    // the layer's present count when the last image was written.
    int m_FrameToWrite = -1;
    uint64_t m_WrittenPresentCount = 0;
};

class DisplayManager
{
public:
    // Makes the singleton; a second call is an assertion failure and keeps
    // the existing one.
    static void Initialize();
    // The singleton, made on first use.
    static DisplayManager* Instance();
    // Drops the singleton and its connections (a new application run in one process).
    static void Destroy();
    // Presented frames of the main display are written as
    // "<folder>/frame-NNNNN.png" from 00000 on; an empty folder writes none.
    static void SetScreenshotFolder(const std::string& folder);
    static const std::string& GetScreenshotFolder();
    // Only the marked frames are written, under their marks' names, once any
    // frame is marked.
    static void SetScreenshotMarks(const ScreenshotMarks& marks);

    ~DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    DisplayConnection* MainDisplay() const { return m_MainDisplay; }
    size_t DisplayCount() const { return m_Connections.size(); }
    // The screen's connection, or null.
    DisplayConnection* Display(const foundation::Screen* screen) const;
    bool DisplayAvailable(const foundation::Screen* screen) const { return Display(screen) != nullptr; }

    // Hands the engine the screens that have connections.
    void UpdateDisplayListInOrvex();
    // Each connection with a surface, in the order the screens were
    // registered. A connection removed by an earlier call is skipped; one
    // removed while a call runs lives on until the walk ends.
    template <class Function>
    void EnumerateDisplays(Function&& function);
    void StartFrameRendering();
    void EndFrameRendering();
    void Present();

private:
    DisplayManager();
    void RegisterScreen(const std::shared_ptr<foundation::Screen>& screen);
    void ScreenDidConnect(const foundation::Notification& note);
    void ScreenDidDisconnect(const foundation::Notification& note);

    // In registration order; each connection owns its screen.
    std::vector<std::unique_ptr<DisplayConnection>> m_Connections;
    // Disconnected while a walk was running: kept until the outermost walk ends.
    std::vector<std::unique_ptr<DisplayConnection>> m_Leaving;
    int m_Walks = 0;
    DisplayConnection* m_MainDisplay = nullptr;
};

template <class Function>
void DisplayManager::EnumerateDisplays(Function&& function)
{
    std::vector<const foundation::Screen*> screens;
    for (const std::unique_ptr<DisplayConnection>& connection : m_Connections)
        screens.push_back(connection->GetScreen().get());
    struct Walk
    {
        DisplayManager& manager;
        explicit Walk(DisplayManager& m) : manager(m) { ++manager.m_Walks; }
        ~Walk()
        {
            if (--manager.m_Walks == 0)
                manager.m_Leaving.clear();
        }
    } walk(*this);
    for (const foundation::Screen* screen : screens)
    {
        if (DisplayConnection* connection = Display(screen);
            connection != nullptr && connection->GetSurface())
            function(*connection);
    }
}

// --- Plain functions the engine reaches through its shell callbacks ---
unsigned GetDisplayCount();
bool IsDisplayAvailable(const foundation::Screen* screen);
// Gives the connection a rendering view and a surface when it has none, then
// renders on with the main display's context.
void ActivateDisplayForRendering(DisplayConnection& connection);
// ActivateDisplayForRendering on the screen's connection; answers its
// rendering size (0 x 0 without a connection).
void ActivateScreenForRendering(const foundation::Screen* screen, int* width, int* height);
gles::Context* GetMainDisplayContextGLES();
// The main display's Metal command queue; null before its record exists.
metalkit::CommandQueue* GetMainDisplayCommandQueue();
void StartFrameRenderingAllDisplays();
// The factor between a screen's points and pixels: its native scale where
// the system answers one (1 when that is NaN), else its scale.
float ScreenScaleFactor(const foundation::Screen& screen);
