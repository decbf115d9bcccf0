/*
 * Produces test-card frames from a run-loop timer for as long as the session runs. StartRunning
 * schedules the first tick; each tick delivers a frame sized by the preset and the camera's
 * formats, then schedules the next one after the current frame interval. Input, output, preset and
 * delegate are looked up again at every tick, so they can change while the session runs.
 */
#include "platform/media/CaptureSession.h"

#include "platform/metal/PixelBuffer.h"

#include <algorithm>

namespace media
{
namespace
{
struct PresetSize
{
    const std::string* name;
    int width;
    int height;
};

const PresetSize kPresetSizes[] = {
    {&kCaptureSessionPreset352x288, 352, 288},
    {&kCaptureSessionPreset640x480, 640, 480},
    {&kCaptureSessionPreset1280x720, 1280, 720},
    {&kCaptureSessionPreset1920x1080, 1920, 1080},
};

// Null for the High preset and for unknown names, which have no fixed size.
const PresetSize* SizeOf(const std::string& preset)
{
    for (const PresetSize& size : kPresetSizes)
        if (*size.name == preset)
            return &size;
    return nullptr;
}

bool HasFormat(const CaptureDevice& device, int width, int height)
{
    for (const CaptureDeviceFormat& format : device.GetFormats())
        if (format.width == width && format.height == height)
            return true;
    return false;
}
} // namespace

CaptureSession::~CaptureSession()
{
    StopRunning();
}

bool CaptureSession::CanAddInput(const CaptureDeviceInput&) const
{
    return m_Input == nullptr;
}

void CaptureSession::AddInput(std::shared_ptr<CaptureDeviceInput> input)
{
    if (input && CanAddInput(*input))
        m_Input = std::move(input);
}

void CaptureSession::RemoveInput(const CaptureDeviceInput& input)
{
    if (m_Input.get() == &input)
        m_Input = nullptr;
}

bool CaptureSession::CanAddOutput(const CaptureVideoDataOutput&) const
{
    return m_Output == nullptr;
}

void CaptureSession::AddOutput(std::shared_ptr<CaptureVideoDataOutput> output)
{
    if (output && CanAddOutput(*output))
        m_Output = std::move(output);
}

void CaptureSession::RemoveOutput(const CaptureVideoDataOutput& output)
{
    if (m_Output.get() == &output)
        m_Output = nullptr;
}

bool CaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    if (preset == kCaptureSessionPresetHigh)
        return true;
    const PresetSize* size = SizeOf(preset);
    // Without an input no size preset is accepted, so the input has to be added first.
    return size != nullptr && m_Input != nullptr && HasFormat(*m_Input->GetDevice(), size->width, size->height);
}

void CaptureSession::SetSessionPreset(const std::string& preset)
{
    if (CanSetSessionPreset(preset))
        m_Preset = preset;
}

void CaptureSession::FrameSize(int& width, int& height) const
{
    width = height = 0;
    if (!m_Input)
        return;
    // The camera may have been swapped since the preset was set, so its formats are checked again.
    // Without a match the largest area wins, and the first among equals; the 64-bit product keeps
    // large sizes from overflowing int.
    if (const PresetSize* size = SizeOf(m_Preset); size && HasFormat(*m_Input->GetDevice(), size->width, size->height))
    {
        width = size->width;
        height = size->height;
        return;
    }
    for (const CaptureDeviceFormat& format : m_Input->GetDevice()->GetFormats())
        if (int64_t(format.width) * format.height > int64_t(width) * height)
            width = format.width, height = format.height;
}

double CaptureSession::FrameInterval() const
{
    const MediaTime configured = m_Input ? m_Input->GetDevice()->GetActiveVideoMinFrameDuration() : MediaTime{};
    if (configured.IsValid() && configured.value > 0)
        return configured.Seconds();
    if (m_Output && m_Output->GetMinFrameDuration().IsValid() && m_Output->GetMinFrameDuration().value > 0)
        return m_Output->GetMinFrameDuration().Seconds();
    return 1.0 / 30.0;
}

void CaptureSession::StartRunning()
{
    if (m_Running)
        return;
    m_Running = true;
    Schedule();
}

void CaptureSession::StopRunning()
{
    // Can be repeated: a timer of 0 cancels nothing. The frame count stays, so a restart continues
    // the numbering.
    m_Running = false;
    if (m_Timer != 0)
        foundation::RunLoop::Main().CancelTimer(m_Timer);
    m_Timer = 0;
}

void CaptureSession::Schedule()
{
    // The timer holds only a weak reference, so a pending tick does not keep the session alive.
    // The session must be owned by a shared_ptr, or the lock fails and no frame comes.
    std::weak_ptr<CaptureSession> self = weak_from_this();
    m_Timer = foundation::RunLoop::Main().AddTimer(FrameInterval(), 0.0, [self] {
        if (const std::shared_ptr<CaptureSession> session = self.lock())
        {
            // Cleared first, because the delegate may stop and restart the session during Deliver:
            // the restart sets a new timer, and the check below then keeps a second one from
            // running beside it.
            session->m_Timer = 0;
            session->Deliver();
            if (session->m_Running && session->m_Timer == 0)
                session->Schedule();
        }
    });
}

void CaptureSession::Deliver()
{
    int width = 0;
    int height = 0;
    FrameSize(width, height);
    // A tick that returns early leaves the frame count alone, and the timer goes on.
    if (!m_Output || !m_Output->GetSampleBufferDelegate() || width == 0)
        return;
    std::shared_ptr<metalkit::PixelBuffer> image;
    if (metalkit::CVPixelBufferCreate(width, height, metalkit::kCVPixelFormatType_32BGRA, false, &image) !=
        metalkit::kCVReturnSuccess)
        return;
    image->Lock();
    unsigned char* row = image->baseAddress();
    for (int y = 0; y < height; ++y, row += image->bytesPerRow())
        for (int x = 0; x < width; ++x)
        {
            unsigned char* pixel = row + 4 * x;
            // The casts keep the low 8 bits: frame 257 at column 300, row 5 gives blue 1, green
            // 44, red 5.
            pixel[0] = static_cast<unsigned char>(m_FramesDelivered);
            pixel[1] = static_cast<unsigned char>(x);
            pixel[2] = static_cast<unsigned char>(y);
            pixel[3] = 255;
        }
    image->Unlock();
    auto sample = std::make_shared<SampleBuffer>();
    sample->presentationTime = MediaTime::FromSeconds(m_FramesDelivered * FrameInterval(), 1000000);
    sample->imageBuffer = std::move(image);
    ++m_FramesDelivered;
    // The delegate may stop or drop the session.
    const CaptureVideoDataOutput::SampleBufferDelegate delegate = m_Output->GetSampleBufferDelegate();
    delegate(sample);
}
} // namespace media
