#pragma once

// ScreenshotCamera: saves what its camera renders as a PNG file in the
// player's persistent data folder, where the game's sharing picks it up. A
// capture renders the camera once into an off-screen texture, reads the
// pixels back at the end of that frame and writes them over the one file,
// so each capture replaces the last. It leaves the engine as it found it:
// the active render texture goes back to what it was, and the only texture
// it destroys is the one it made; a target texture the camera already had
// is rendered into and kept.

#include "game/data/GameLogger.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/RenderTexture.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class ScreenshotCamera : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScreenshotCamera, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kDefaultFileName = "screenshot.png";
    static constexpr const char* kCaptureRoutine = "CaptureRoutine";
    static constexpr const char* kWriteFailed = "The screenshot was not saved: ";

    static GameLogger& Logger();

    void ctor();
    void Awake();
    void Start();
    void Update() { CheckRequest(); }
    void OnDestroy();

    // One capture per request, started the frame after it was set.
    void CheckRequest();
    // A capture now, besides any requested one; both write the one file.
    Ref<OrvexEngine::Coroutine> Capture();
    Ref<brisol::IEnumerator> CaptureRoutine();

    Ref<brisol::String> FileName;
    bool CaptureRequested = false;
    Ref<OrvexEngine::Camera> CaptureCamera;

private:
    void WritePicture(const Ref<brisol::Array>& bytes);
    // The last capture to end destroys the texture the captures made.
    void EndCapture();

    // Made by a capture for a camera without a target; shared by the
    // captures running at once, since they render into the camera's one
    // target.
    Ref<OrvexEngine::RenderTexture> madeTarget;
    int32_t capturesRunning = 0;
};
} // namespace Game
