#pragma once
// Stands in for a capture session with a camera input and a video data
// output: while running, it delivers a BGRA frame of the preset's size to the
// output's delegate on the main queue (a run-loop timer, on the process
// clock) at the device's configured frame rate: the active minimum frame
// duration when set, else the output's, else 30 frames a second. The picture
// is a test card: blue counts the frames delivered (from 0, modulo 256),
// green the column and red the row (each modulo 256).
//
// Main thread only.

#include "platform/foundation/RunLoop.h"
#include "platform/media/AssetReader.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/MediaTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media
{
inline const std::string kCaptureSessionPreset352x288 = "AVCaptureSessionPreset352x288";
inline const std::string kCaptureSessionPreset640x480 = "AVCaptureSessionPreset640x480";
inline const std::string kCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
inline const std::string kCaptureSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
// The largest format the camera has.
inline const std::string kCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

class CaptureVideoDataOutput
{
public:
    using SampleBufferDelegate = std::function<void(const SampleBufferRef& sample)>;

    void SetAlwaysDiscardsLateVideoFrames(bool discards) { m_DiscardsLateFrames = discards; }
    bool GetAlwaysDiscardsLateVideoFrames() const { return m_DiscardsLateFrames; }
    void SetMinFrameDuration(const MediaTime& duration) { m_MinFrameDuration = duration; }
    const MediaTime& GetMinFrameDuration() const { return m_MinFrameDuration; }
    void SetPixelFormatType(uint32_t format) { m_PixelFormatType = format; }
    uint32_t GetPixelFormatType() const { return m_PixelFormatType; }
    // Frames are delivered on the main queue; null stops their delivery.
    void SetSampleBufferDelegate(SampleBufferDelegate delegate) { m_Delegate = std::move(delegate); }
    const SampleBufferDelegate& GetSampleBufferDelegate() const { return m_Delegate; }

private:
    bool m_DiscardsLateFrames = true;
    MediaTime m_MinFrameDuration;
    uint32_t m_PixelFormatType = 0;
    SampleBufferDelegate m_Delegate;
};

class CaptureSession : public std::enable_shared_from_this<CaptureSession>
{
public:
    CaptureSession() = default;
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // One input and one output.
    bool CanAddInput(const CaptureDeviceInput& input) const;
    void AddInput(std::shared_ptr<CaptureDeviceInput> input);
    void RemoveInput(const CaptureDeviceInput& input);
    bool CanAddOutput(const CaptureVideoDataOutput& output) const;
    void AddOutput(std::shared_ptr<CaptureVideoDataOutput> output);
    void RemoveOutput(const CaptureVideoDataOutput& output);

    // A size preset is usable when the input's camera has a format of that size.
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(const std::string& preset);
    const std::string& GetSessionPreset() const { return m_Preset; }

    void StartRunning();
    void StopRunning();
    bool IsRunning() const { return m_Running; }

private:
    // The preset's frame size; 0 x 0 without an input that can give it.
    void FrameSize(int& width, int& height) const;
    double FrameInterval() const;
    void Schedule();
    void Deliver();

    std::shared_ptr<CaptureDeviceInput> m_Input;
    std::shared_ptr<CaptureVideoDataOutput> m_Output;
    std::string m_Preset = kCaptureSessionPresetHigh;
    bool m_Running = false;
    uint32_t m_FramesDelivered = 0;
    foundation::RunLoop::TimerId m_Timer = 0;
};
} // namespace media
