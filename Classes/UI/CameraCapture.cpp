/*
 * Runs a camera through a capture session and hands its frames to the engine as textures.
 * initCapture opens the device, sets the frame rate and pixel format and builds the session; start
 * and pause run and halt it, and stop takes it apart. While it runs, the output calls
 * didOutputSampleBuffer, which samples the image into a texture and passes that on with userData.
 * Without a session start and pause do nothing, so initCapture has to succeed first, and again
 * after stop.
 */
#include "Classes/UI/CameraCapture.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Textures/WebCamTextureRecord.h"

#include "platform/metal/PixelBuffer.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct Preset
{
    const std::string* name;
    int width;
};

// Built on first use, in the order ties are decided by.
const std::vector<Preset>& PresetTable()
{
    static const std::vector<Preset> table = {
        {&media::kCaptureSessionPreset352x288, 352},
        {&media::kCaptureSessionPreset640x480, 640},
        {&media::kCaptureSessionPreset1280x720, 1280},
        {&media::kCaptureSessionPreset1920x1080, 1920},
    };
    return table;
}
} // namespace

CameraCaptureController::~CameraCaptureController()
{
    // The sampling state is initialised only after a session is made, so without one there is
    // nothing here to tear down.
    if (captureSession)
        stop();
}

bool CameraCaptureController::initCapture(std::shared_ptr<media::CaptureDevice> device, int requestedWidth,
                                          int requestedHeight, float fps)
{
    if (GetCapturePermission(kCaptureKindVideo) == kCapturePermissionDenied)
        return false;
    captureDevice = std::move(device);
    captureInput = media::CaptureDeviceInput::Create(captureDevice, nullptr);
    captureOutput = std::make_shared<media::CaptureVideoDataOutput>();
    // No session has been made by this call yet.
    if (!captureOutput || !captureInput)
        return false;
    captureOutput->SetAlwaysDiscardsLateVideoFrames(true);
    // The device's frame durations may be changed only under this lock. If it is not obtained, the
    // device keeps its current rate and the set-up goes on.
    if (captureDevice->LockForConfiguration())
    {
        // Without a range the output is given one frame per 1/fps, with fps cut to a whole number:
        // 29.97 becomes 1/29. A rate below 1 would be cut to zero, and NaN or one of 2^31 and up
        // does not fit the integer, so these pass a default time instead.
        if (const std::optional<media::FrameRateRange> range = pickFrameRateRange(fps))
        {
            captureDevice->SetActiveVideoMinFrameDuration(range->MinFrameDuration());
            captureDevice->SetActiveVideoMaxFrameDuration(range->MaxFrameDuration());
        }
        else
            captureOutput->SetMinFrameDuration(
                fps >= 1.0f && fps < 2147483648.0f ? media::MediaTime::Make(1, static_cast<int32_t>(fps))
                                                   : media::MediaTime{});
        captureDevice->UnlockForConfiguration();
    }
    // The controller owns the output and the output holds this callback, so a strong reference
    // would keep both alive for good.
    std::weak_ptr<CameraCaptureController> self = weak_from_this();
    captureOutput->SetSampleBufferDelegate([self](const media::SampleBufferRef& sample) {
        if (const std::shared_ptr<CameraCaptureController> controller = self.lock())
            controller->didOutputSampleBuffer(sample);
    });
    captureOutput->SetPixelFormatType(metalkit::kCVPixelFormatType_32BGRA);

    captureSession = std::make_shared<media::CaptureSession>();
    captureSession->AddInput(captureInput);
    captureSession->AddOutput(captureOutput);
    // Has to follow the creation of the session, because pickPresetFromWidth asks it which presets
    // it can take and accepts none while it is null.
    captureSession->SetSessionPreset(pickPresetFromWidth(requestedWidth, requestedHeight));

    InitializeVideoSampling(&m_CMVideoSampling);
    // The size stays zero until the first frame brings the real one.
    m_Width = m_Height = 0;
    return true;
}

std::string CameraCaptureController::pickPresetFromWidth(int requestedWidth, int /*requestedHeight*/) const
{
    // Starts far from ordinary requests, so the first preset the session can take replaces it. For
    // 1000 the distances are 648, 360, 280 and 920, so 1280 is chosen, or 640 if the session
    // refuses that. The comparison is strict, so a tie keeps the narrower: 960 is 320 away from
    // both 640 and 1280 and gives 640.
    int bestWidth = -10000;
    const std::string* choice = nullptr;
    for (const Preset& preset : PresetTable())
    {
        if (std::abs(requestedWidth - preset.width) < std::abs(requestedWidth - bestWidth) && captureSession &&
            captureSession->CanSetSessionPreset(*preset.name))
        {
            choice = preset.name;
            bestWidth = preset.width;
        }
    }
    if (choice == nullptr)
    {
        ReportShellAssertionFailure("Cannot pick capture preset");
        return media::kCaptureSessionPresetHigh;
    }
    return *choice;
}

std::optional<media::FrameRateRange> CameraCaptureController::pickFrameRateRange(float fps) const
{
    const media::CaptureDeviceFormat* format = captureDevice ? captureDevice->GetActiveFormat() : nullptr;
    if (format == nullptr)
        return std::nullopt;
    std::optional<media::FrameRateRange> best;
    double bestDistance = 0;
    for (const media::FrameRateRange& range : format->videoSupportedFrameRateRanges)
    {
        // The wanted rate is clamped into the range, and the distance is how far that moved it.
        // For 24, a range of 5 to 15 gives 15 and distance 9, while 20 to 30 gives 24 and distance
        // 0 and wins. Among equals the first is kept.
        double rate = fps;
        if (fps > range.maxFrameRate)
            rate = range.maxFrameRate;
        else if (fps <= range.minFrameRate)
            rate = range.minFrameRate;
        const double distance = std::fabs(rate - fps);
        if (!best || distance < bestDistance)
        {
            best = range;
            bestDistance = distance;
        }
    }
    if (!best)
    {
        ReportShellAssertionFailure("Cannot pick frame rate range");
        // Only a format without ranges gets here: there is no first one to answer.
        return std::nullopt;
    }
    return best;
}

void CameraCaptureController::didOutputSampleBuffer(const media::SampleBufferRef& sample)
{
    size_t frameWidth = 0;
    size_t frameHeight = 0;
    const intptr_t texture = SampleVideoBuffer(&m_CMVideoSampling, sample->imageBuffer, &frameWidth, &frameHeight);
    // Updated before the engine is told, so the size already belongs to the texture being passed
    // on.
    m_Width = static_cast<uint32_t>(frameWidth);
    m_Height = static_cast<uint32_t>(frameHeight);
    UpdateWebCamTexture(texture, userData);
}

void CameraCaptureController::start()
{
    if (captureSession)
        captureSession->StartRunning();
}

void CameraCaptureController::pause()
{
    // The session and its connections are kept, so start can resume it.
    if (captureSession)
        captureSession->StopRunning();
}

void CameraCaptureController::stop()
{
    if (captureSession)
    {
        // Halted before its input and output are detached. The sampling state goes last, since
        // didOutputSampleBuffer uses it for the frames the session delivers.
        captureSession->StopRunning();
        if (captureInput)
            captureSession->RemoveInput(*captureInput);
        if (captureOutput)
            captureSession->RemoveOutput(*captureOutput);
    }
    captureDevice = nullptr;
    captureInput = nullptr;
    captureOutput = nullptr;
    // With this null, later calls to start and pause do nothing and the destructor does not stop a
    // second time.
    captureSession = nullptr;
    UninitializeVideoSampling(&m_CMVideoSampling);
}
