#pragma once
// Feeds a camera's frames into an engine web-cam texture: a capture session
// for one camera, with the preset nearest the requested width and the frame
// rate range nearest the requested rate; each frame arrives on the main
// queue, becomes a texture through the video sampling record and goes to the
// engine with the record the creator set as user data.
//
// Main thread only.

#include "Classes/UI/VideoSampling.h"

#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CameraCaptureController : public std::enable_shared_from_this<CameraCaptureController>
{
public:
    CameraCaptureController() = default;
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False, with nothing built, when video capture is denied or restricted.
    bool initCapture(std::shared_ptr<media::CaptureDevice> device, int width, int height, float fps);
    void start();
    void pause();
    // Takes the session apart; the controller can be configured again.
    void stop();

    std::string pickPresetFromWidth(int width, int height) const;
    // The active format's range whose rate nearest the request is nearest it;
    // none for a camera without an active format.
    std::optional<media::FrameRateRange> pickFrameRateRange(float fps) const;

    // The output's delegate: one frame, on the main queue.
    void didOutputSampleBuffer(const media::SampleBufferRef& sample);

    std::shared_ptr<media::CaptureDevice> captureDevice;
    std::shared_ptr<media::CaptureSession> captureSession;
    std::shared_ptr<media::CaptureDeviceInput> captureInput;
    std::shared_ptr<media::CaptureVideoDataOutput> captureOutput;
    void* userData = nullptr;
    uint32_t width() const { return m_Width; }
    uint32_t height() const { return m_Height; }

private:
    CMVideoSampling m_CMVideoSampling;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};
