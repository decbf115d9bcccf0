#include "game/objects/ScreenshotCamera.h"

#include "game/data/WholeFile.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/YieldInstruction.h"

#include <string>

namespace Game
{
using OrvexEngine::Camera;
using OrvexEngine::RenderTexture;

namespace
{
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The active render texture is the engine's one global target: whatever
// happens while the capture reads, it goes back to what it was.
class ActiveTextureScope
{
public:
    explicit ActiveTextureScope(Ref<RenderTexture> target) : m_Previous(RenderTexture::get_active())
    {
        RenderTexture::set_active(std::move(target));
    }
    ~ActiveTextureScope() { RenderTexture::set_active(m_Previous); }
    ActiveTextureScope(const ActiveTextureScope&) = delete;
    ActiveTextureScope& operator=(const ActiveTextureScope&) = delete;

private:
    Ref<RenderTexture> m_Previous;
};

Ref<brisol::Array> ReadAsPng(const Ref<OrvexEngine::Texture2D>& picture, const Ref<RenderTexture>& target,
                             int32_t width, int32_t height)
{
    const ActiveTextureScope active(target);
    picture->ReadPixels(OrvexEngine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                        0, 0);
    picture->Apply();
    return picture->EncodeToPNG();
}
} // namespace

BRISOL_REGISTER(ScreenshotCamera, "Bilm", "Game")
void ScreenshotCamera::Bind(brisol::ClassBuilder<ScreenshotCamera>& c)
{
    c.Field("FileName", &ScreenshotCamera::FileName);
    c.Field("CaptureRequested", &ScreenshotCamera::CaptureRequested);
    c.Field("CaptureCamera", &ScreenshotCamera::CaptureCamera);
    c.Field("madeTarget", &ScreenshotCamera::madeTarget);
    c.Method<&ScreenshotCamera::CheckRequest>("CheckRequest");
    c.Method<&ScreenshotCamera::Capture>("Capture");
    c.Method<&ScreenshotCamera::CaptureRoutine>(kCaptureRoutine);
}

GameLogger& ScreenshotCamera::Logger()
{
    static GameLogger logger("ScreenshotCamera");
    return logger;
}

void ScreenshotCamera::ctor()
{
    FileName = brisol::NewStringFromUTF8(kDefaultFileName);
}

void ScreenshotCamera::Awake()
{
    Logger();
}

void ScreenshotCamera::Start()
{
    CaptureCamera = GetComponent<Camera>();
}

void ScreenshotCamera::OnDestroy()
{
    // A capture cut off with its object still holds the texture it made.
    capturesRunning = 1;
    EndCapture();
}

void ScreenshotCamera::CheckRequest()
{
    if (!CaptureRequested)
        return;
    CaptureRequested = false;
    StartCoroutine(brisol::NewStringFromUTF8(kCaptureRoutine));
}

Ref<OrvexEngine::Coroutine> ScreenshotCamera::Capture()
{
    return StartCoroutine(brisol::NewStringFromUTF8(kCaptureRoutine));
}

Ref<brisol::IEnumerator> ScreenshotCamera::CaptureRoutine()
{
    const Ref<Camera> camera = CaptureCamera;
    if (!Alive(camera))
        brisol::RaiseNullReference("The screenshot component has no camera");
    ++capturesRunning;
    Ref<OrvexEngine::Texture2D> picture;
    // Whatever a step raises (a size the device refuses, a camera destroyed
    // meanwhile), the textures this capture holds go with it and the failure
    // is a warning: raised out of a coroutine it would end the game.
    try
    {
        const int32_t width = camera->get_pixelWidth();
        const int32_t height = camera->get_pixelHeight();
        if (!Alive(camera->get_targetTexture()))
        {
            madeTarget =
                brisol::New<RenderTexture>(width, height, 0, OrvexEngine::RenderTextureFormat::RGB565,
                                           OrvexEngine::RenderTextureReadWrite::Default);
            camera->set_targetTexture(madeTarget);
            if (!Alive(camera->get_targetTexture()))
                co_yield nullptr;
        }
        camera->Render();
        // The pass ends with the frame; only then are the pixels all there.
        // The picture is made after the wait, so a capture cut off there by
        // its object's end holds no texture but the target OnDestroy ends.
        co_yield brisol::New<OrvexEngine::WaitForEndOfFrame>();
        picture =
            brisol::New<OrvexEngine::Texture2D>(width, height, OrvexEngine::TextureFormat::RGB24, false);
        WritePicture(ReadAsPng(picture, camera->get_targetTexture(), width, height));
    }
    catch (const brisol::ScriptException& raised)
    {
        if (Alive(picture))
            OrvexEngine::Object::Destroy(picture);
        EndCapture();
        Logger().Warning(kWriteFailed + raised.GetException()->GetMessageUTF8());
        co_return;
    }
    OrvexEngine::Object::Destroy(picture);
    EndCapture();
    co_yield nullptr;
}

void ScreenshotCamera::WritePicture(const Ref<brisol::Array>& bytes)
{
    const std::string file = brisol::StringToUTF8(FileName.Get());
    std::string error =
        bytes.IsNull() ? "the picture could not be encoded" : "the screenshot has no file name";
    if (!bytes.IsNull() && !file.empty())
    {
        const std::string path = PersistentFilePath(file);
        const char* data =
            bytes->GetLength() == 0 ? "" : static_cast<const char*>(bytes->GetElementAddress(0));
        if (WriteWholeFile(path, std::string(data, bytes->GetLength()), &error))
            return;
    }
    Logger().Warning(kWriteFailed + error);
}

void ScreenshotCamera::EndCapture()
{
    if (--capturesRunning > 0)
        return;
    capturesRunning = 0;
    if (!Alive(madeTarget))
        return;
    if (Alive(CaptureCamera) && CaptureCamera->get_targetTexture().Get() == madeTarget.Get())
        CaptureCamera->set_targetTexture(nullptr);
    OrvexEngine::Object::Destroy(madeTarget);
    madeTarget = nullptr;
}
} // namespace Game
