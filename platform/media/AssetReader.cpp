/*
 * Pulls the frames of a loaded local movie straight out of its file: the asset's header gives each
 * frame's time, offset and size, and the reader copies those bytes into a pixel buffer. A caller
 * creates the reader, adds its one output, may narrow the time range, starts reading and then asks
 * for samples until it gets null. The status steers this: adding an output and starting need
 * Unknown, samples need Reading, and nothing leads back to Unknown, so a reader makes a single
 * pass.
 */
#include "platform/media/AssetReader.h"

#include "platform/metal/PixelBuffer.h"

#include <fcntl.h>
#include <unistd.h>

namespace media
{
namespace
{
// Frames in flight a caller may hold at once before new buffers are made.
constexpr size_t kRecycledBuffers = 4;
} // namespace

std::unique_ptr<AssetReader> AssetReader::Create(const std::shared_ptr<Asset>& asset, MediaError* error)
{
    if (!asset || !asset->IsFileURL() || !asset->IsPlayable())
    {
        if (error != nullptr)
            *error = MediaError{kMediaErrorUnknown, kMediaErrorDomain, "Cannot Open",
                                "only a loaded local movie can be read"};
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<AssetReader>(new AssetReader(asset));
}

AssetReader::~AssetReader()
{
    if (m_File >= 0)
        ::close(m_File);
}

void AssetReader::SetTimeRange(const MediaTime& start, const MediaTime& duration)
{
    m_RangeStart = start;
    m_RangeDuration = duration;
}

bool AssetReader::CanAddOutput(const AssetReaderTrackOutput& output) const
{
    if (m_Output || m_Status != AssetReaderStatus::Unknown)
        return false;
    if (output.GetPixelFormatType() != metalkit::kCVPixelFormatType_32BGRA)
        return false;
    for (const AssetTrack& track : m_Asset->TracksWithMediaType(kMediaTypeVideo))
        if (track.trackID == output.GetTrack().trackID)
            return true;
    return false;
}

void AssetReader::AddOutput(std::shared_ptr<AssetReaderTrackOutput> output)
{
    if (output && CanAddOutput(*output))
        m_Output = std::move(output);
}

bool AssetReader::StartReading()
{
    if (m_Status != AssetReaderStatus::Unknown)
        return false;
    // Failing here is final: the status leaves Unknown, so neither AddOutput nor a second
    // StartReading can revive the reader.
    if (!m_Output)
    {
        Fail("the reader has no output");
        return false;
    }
    m_File = ::open(m_Asset->GetFilePath()->c_str(), O_RDONLY | O_CLOEXEC);
    if (m_File < 0)
    {
        Fail("the movie file cannot be opened");
        return false;
    }
    m_Status = AssetReaderStatus::Reading;
    return true;
}

bool AssetReader::InRange(int64_t ticks) const
{
    const MovieHeader& header = m_Asset->GetHeader();
    const MediaTime time = MediaTime::Make(ticks, header.duration.timescale);
    if (m_RangeStart && time < *m_RangeStart)
        return false;
    // The end is exclusive: at timescale 600 a start of 1 s and a duration of 2 s end at tick
    // 1800, so tick 1799 is in and 1800 is out. With an invalid duration the range has no end.
    if (m_RangeStart && m_RangeDuration && m_RangeDuration->IsValid())
    {
        const MediaTime end = MediaTime::FromSeconds(m_RangeStart->Seconds() + m_RangeDuration->Seconds(),
                                                     header.duration.timescale);
        return time < end;
    }
    return true;
}

std::shared_ptr<metalkit::PixelBuffer> AssetReader::TakeBuffer()
{
    // Free only when nothing else holds the buffer or its memory: a Metal
    // texture made over a frame shares the texels, not the buffer.
    for (auto& buffer : m_Recycled)
        if (buffer.use_count() == 1 && buffer->Storage().use_count() == 1)
            return buffer;
    const MovieHeader& header = m_Asset->GetHeader();
    std::shared_ptr<metalkit::PixelBuffer> buffer;
    metalkit::CVPixelBufferCreate(header.width, header.height, metalkit::kCVPixelFormatType_32BGRA, false, &buffer);
    // With four buffers kept, one made beyond them goes only to the caller and is freed with its
    // last holder.
    if (buffer && m_Recycled.size() < kRecycledBuffers)
        m_Recycled.push_back(buffer);
    return buffer;
}

SampleBufferRef AssetReader::CopyNextSampleBuffer()
{
    if (m_Status != AssetReaderStatus::Reading)
        return nullptr;
    const MovieHeader& header = m_Asset->GetHeader();
    // Frames past the range's end are skipped too, so the index runs to the end of the table and
    // the reader completes.
    while (m_NextFrame < header.frameTimes.size() && !InRange(header.frameTimes[m_NextFrame]))
        ++m_NextFrame;
    if (m_NextFrame >= header.frameTimes.size())
    {
        m_Status = AssetReaderStatus::Completed;
        return nullptr;
    }
    const size_t index = m_NextFrame++;
    std::shared_ptr<metalkit::PixelBuffer> buffer = TakeBuffer();
    if (!buffer)
    {
        Fail("no memory for a frame");
        return nullptr;
    }
    const size_t length = static_cast<size_t>(header.FrameBytes());
    buffer->Lock();
    // pread takes the offset itself, so skipped frames need no seek. An error gives -1, which
    // fails the length check below just as a short read does.
    const ssize_t got = ::pread(m_File, buffer->baseAddress(), length, static_cast<off_t>(header.FrameOffset(index)));
    buffer->Unlock();
    // The file changed under the reader since the asset read its header.
    if (got != static_cast<ssize_t>(length))
    {
        Fail("the movie file ended early");
        return nullptr;
    }
    auto sample = std::make_shared<SampleBuffer>();
    sample->presentationTime = MediaTime::Make(header.frameTimes[index], header.duration.timescale);
    sample->imageBuffer = std::move(buffer);
    return sample;
}

void AssetReader::CancelReading()
{
    // A completed or failed reader keeps its status. The file stays open until the destructor.
    if (m_Status == AssetReaderStatus::Reading || m_Status == AssetReaderStatus::Unknown)
        m_Status = AssetReaderStatus::Cancelled;
}

void AssetReader::Fail(const std::string& reason)
{
    m_Status = AssetReaderStatus::Failed;
    m_Error = MediaError{kMediaErrorUnknown, kMediaErrorDomain, "The operation could not be completed", reason};
}
} // namespace media
