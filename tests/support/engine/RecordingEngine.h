#pragma once
// An engine for the shell's tests: every entry point (Runtime/Player/
// PlayerEntryPoints.h) is recorded as one line ("SetPlayerPaused 1"), answers
// from settable knobs, and calls the shell back where the engine does (graphics
// initialisation, present, quit). Linked in place of the real engine.

#include "Runtime/Player/PlayerEntryPoints.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RenderSurfaceBase;
namespace metalkit
{
class CommandBuffer;
class Texture;
} // namespace metalkit

namespace recording_engine
{
struct Knobs
{
    int targetFrameRate = -1;
    int backgroundBehaviourMode = 0;
    int requestedOrientation = 1;
    int autorotationMask = 30;
    int accelerometerFrequency = 60;
    bool animatedAutorotation = true;
    std::vector<int> preferredAPIs{4, 3, 2};
    // PlayerFrame sees a script's quit request after this many frames (0: never).
    int quitAfterFrames = 0;
    // LoadApplicationFirstScene never returns, as a load stuck in the engine.
    bool firstSceneLoadNeverEnds = false;
    // CleanupApplication takes this long, as a shutdown waiting for work to end.
    int cleanupSeconds = 0;
    // The quality level's multisampling; negative: no quality settings.
    int antiAliasing = -1;
    bool linearColorSpace = false;
    bool disableDepthAndStencil = false;
    // A resolution scripts requested; 0: the last surface size the view reported.
    int requestedWidth = 0;
    int requestedHeight = 0;
    // The (colour, depth) surfaces of each DetachSurfacesFromCameras, in order.
    std::vector<std::pair<void*, void*>> detachedSurfaces;
    // The colour surface's (width, height) of each RecreateDisplaySurface, in order.
    std::vector<std::pair<int, int>> mainDisplaySurfaceSizes;
    // (colour, depth) of each DetachCamerasFromDisplay and SetDisplayRenderTargets.
    std::vector<std::pair<void*, void*>> camerasDetachedFromDisplay;
    std::vector<std::pair<void*, void*>> displayRenderTargets;
    // (engine colour, system colour, system depth) of each BlitToSystemSurface.
    std::vector<std::array<void*, 3>> systemSurfaceBlits;
    bool screenshotPending = false;
    int screenshotsCaptured = 0;
    // What MetalCurrentCommandBuffer answers; the test owns it.
    metalkit::CommandBuffer* metalCommandBuffer = nullptr;
};

// The textures a Metal surface wraps: colour and resolve, or depth and stencil.
struct MetalSurfaceTextures
{
    std::shared_ptr<metalkit::Texture> texture;
    std::shared_ptr<metalkit::Texture> second;
};
MetalSurfaceTextures MetalTexturesOf(const RenderSurfaceBase* surface);

Knobs& GetKnobs();
// The calls so far, oldest first.
const std::vector<std::string>& GetCalls();
// Calls whose line starts with `prefix`.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
// Knobs, calls, pause and focus back to the start.
void Reset();
// Each call is also printed as "engine: <line>" on standard output.
void SetEcho(bool echo);
// Called with each line as it is recorded.
void SetObserver(std::function<void(const std::string&)> observer);
// What the shell installed.
const ShellCallbacks& GetShellCallbacks();
bool IsPaused();
} // namespace recording_engine
