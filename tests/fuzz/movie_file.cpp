// A movie file of arbitrary bytes: its header read from memory and, when it
// is accepted, the file loaded as an asset and every frame read back. Nothing
// may crash or read past the file, an accepted header must account for every
// byte, and each frame read must be the file's bytes at its offset.
#include "FuzzSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetReader.h"
#include "platform/media/MovieContainer.h"
#include "platform/metal/PixelBuffer.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(false);
    const media::MovieByteReader read = [&](uint64_t offset, void* into, size_t length) {
        if (offset > size || length > size - offset)
            return false;
        std::memcpy(into, data + offset, length);
        return true;
    };
    media::MovieHeader header;
    std::string error;
    if (!media::ReadMovieHeader(read, size, header, error))
        return 0;
    if (header.FrameOffset(header.frameTimes.size()) != size)
        std::abort();
    // Frames of megabytes are checked through the header alone.
    if (header.FrameBytes() * header.frameTimes.size() > (1u << 20))
        return 0;

    const std::string path = home + "/movie.oxmv";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    foundation::RunLoop::Main().SetStepped(true);
    const auto asset = media::Asset::CreateWithURL("file://" + path);
    bool loaded = false;
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [&] { loaded = true; });
    for (int turn = 0; turn < 8 && !loaded; ++turn)
        foundation::RunLoop::Main().RunTurn();
    if (!loaded || !asset->IsPlayable())
        std::abort();
    auto reader = media::AssetReader::Create(asset, nullptr);
    reader->AddOutput(std::make_shared<media::AssetReaderTrackOutput>(asset->GetTracks().at(0),
                                                                      metalkit::kCVPixelFormatType_32BGRA));
    if (!reader->StartReading())
        std::abort();
    size_t frame = 0;
    while (media::SampleBufferRef sample = reader->CopyNextSampleBuffer())
    {
        if (std::memcmp(sample->imageBuffer->baseAddress(), data + header.FrameOffset(frame), header.FrameBytes()) != 0)
            std::abort();
        ++frame;
    }
    if (frame != header.frameTimes.size() || reader->GetStatus() != media::AssetReaderStatus::Completed)
        std::abort();
    return 0;
}
