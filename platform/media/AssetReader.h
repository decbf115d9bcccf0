#pragma once
// Stands in for the media framework's asset reader with a track output:
// reads the frames of a local movie (Asset.h) in presentation order, each as
// a sample buffer holding a BGRA pixel buffer and its presentation time.
// Only the video track of a file asset can be read, and only as 32-bit BGRA.
//
// Main thread only.

#include "platform/media/Asset.h"
#include "platform/media/MediaError.h"
#include "platform/media/MediaTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace metalkit
{
class PixelBuffer;
}

namespace media
{
// A decoded frame: the image and when it is shown.
struct SampleBuffer
{
    MediaTime presentationTime;
    std::shared_ptr<metalkit::PixelBuffer> imageBuffer;
};
using SampleBufferRef = std::shared_ptr<SampleBuffer>;

enum class AssetReaderStatus : int
{
    Unknown = 0,
    Reading = 1,
    Completed = 2,
    Failed = 3,
    Cancelled = 4,
};

class AssetReaderTrackOutput
{
public:
    AssetReaderTrackOutput(AssetTrack track, uint32_t pixelFormatType)
        : m_Track(std::move(track)), m_PixelFormatType(pixelFormatType)
    {
    }
    const AssetTrack& GetTrack() const { return m_Track; }
    uint32_t GetPixelFormatType() const { return m_PixelFormatType; }
    // Ours always hand out their own buffers; the flag is kept for callers that set it.
    void SetAlwaysCopiesSampleData(bool copies) { m_AlwaysCopiesSampleData = copies; }
    bool GetAlwaysCopiesSampleData() const { return m_AlwaysCopiesSampleData; }

private:
    AssetTrack m_Track;
    uint32_t m_PixelFormatType;
    bool m_AlwaysCopiesSampleData = true;
};

class AssetReader
{
public:
    // Null, with the reason in `error`, for an asset that is no loaded local movie.
    static std::unique_ptr<AssetReader> Create(const std::shared_ptr<Asset>& asset, MediaError* error);
    ~AssetReader();
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    // Frames whose time lies in [start, start + duration); everything by default.
    void SetTimeRange(const MediaTime& start, const MediaTime& duration);
    bool CanAddOutput(const AssetReaderTrackOutput& output) const;
    void AddOutput(std::shared_ptr<AssetReaderTrackOutput> output);

    bool StartReading();
    AssetReaderStatus GetStatus() const { return m_Status; }
    const std::optional<MediaError>& GetError() const { return m_Error; }
    // The next frame, null once none is left (the reader is then completed)
    // or the reader is not reading.
    SampleBufferRef CopyNextSampleBuffer();
    void CancelReading();

private:
    explicit AssetReader(std::shared_ptr<Asset> asset) : m_Asset(std::move(asset)) {}
    bool InRange(int64_t ticks) const;
    void Fail(const std::string& reason);
    std::shared_ptr<metalkit::PixelBuffer> TakeBuffer();

    std::shared_ptr<Asset> m_Asset;
    std::shared_ptr<AssetReaderTrackOutput> m_Output;
    std::optional<MediaTime> m_RangeStart;
    std::optional<MediaTime> m_RangeDuration;
    AssetReaderStatus m_Status = AssetReaderStatus::Unknown;
    std::optional<MediaError> m_Error;
    int m_File = -1;
    size_t m_NextFrame = 0;
    // Buffers handed out earlier that nobody holds any more are filled again
    // rather than allocated: a frame is megabytes.
    std::vector<std::shared_ptr<metalkit::PixelBuffer>> m_Recycled;
};
} // namespace media
