/*
 * Loads one GI data object per call from its file, each kind with its own extension and decoder.
 * The public readers are thin: each passes a lambda to ReadChunk, which names and opens the file,
 * wraps it in a stream, runs the lambda and reports a null result. The lambda must hand back
 * either a complete object, which then belongs to the caller, or null after releasing whatever it
 * had built. Sizes found in a file are checked against the bytes left before memory is taken for
 * them.
 */
#include "Runtime/GI/Enlighten/GIChunkReaders.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "platform/gikit/GeoRGBXTexture.h"
#include "platform/gikit/KitMemory.h"

#include <string>

namespace
{
// The kit's section selections: every block of the input workspace, section 1
// of the material data, 4 of the system core, all eight of the probe-set core.
constexpr uint32_t kInputWorkspaceSections = gikit::kAllSections;
constexpr uint32_t kMaterialDataSections = 1;
constexpr uint32_t kSystemCoreSections = 4;
constexpr uint32_t kProbeSetCoreSections = 255;

// Opens the chunk, reads it with `read` and reports a read that gave nothing.
template <class Read>
auto ReadChunk(std::string_view folder, const Hash128& guid, std::string_view extension, bool silent,
               Read read) -> decltype(read(std::declval<OrvexGeoStream&>()))
{
    std::string name = GetGIFileName(guid, extension);
    FileAccessor file;
    // The silent flag goes along because the opening does its own reporting; a second message here
    // would only repeat it.
    if (!OpenGIFile(file, folder, name, silent))
        return nullptr;
    // Stream and file are locals, so `read` must have taken everything it needs by the time it
    // returns; a result that kept hold of the stream would dangle.
    OrvexGeoStream stream(&file);
    auto result = read(stream);
    // Null is the only sign of failure that arrives here, so a reader cannot use it to mean "valid
    // but empty".
    if (!result && !silent)
        ReportLogMessage(FormatString("Failed reading from: '%s'.\n", name.c_str()).c_str(), 0, "", 0,
                         kLogModeError);
    return result;
}

// Returns an owned string that the readers pass on as a string_view. The temporary lives until the
// end of the full expression holding the ReadChunk call, which is long enough; storing the view in
// a variable first would leave it dangling.
std::string PlatformExtension(const char* chunk)
{
    return GetGIPlatformExtension(chunk);
}
} // namespace

gikit::InputWorkspace* ReadInputWorkspaceChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, PlatformExtension("iws"), silent,
                     [](OrvexGeoStream& stream)
                     { return gikit::ReadInputWorkspace(stream, kInputWorkspaceSections); });
}

uint8_t* ReadVisibilityChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, "vis", silent,
                     [](OrvexGeoStream& stream) -> uint8_t*
                     {
                         uint32_t length = 0;
                         // The file starts with its own byte count. With 600 bytes left, a claimed
                         // length of 1000 ends here, before anything is allocated.
                         if (!gikit::ReadValue(stream, length) || length > stream.BytesLeft())
                             return nullptr;
                         auto* bytes = static_cast<uint8_t*>(gikit::Allocate(length, 16, "VisibilityData"));
                         if (!bytes)
                             return nullptr;
                         // A length of 0 skips the read and still answers the allocated block,
                         // since null would be reported as a failed read.
                         if (length > 0)
                             stream.Read(bytes, length, 1);
                         // Success is judged by the stream's state after the read, not by the
                         // value Read returns.
                         if (stream.IsOk())
                             return bytes;
                         // Not yet handed to anybody, so the block is freed here, under the same
                         // tag it was allocated with.
                         gikit::Free(bytes, "VisibilityData");
                         return nullptr;
                     });
}

gikit::RadSystemCore* ReadSystemCoreChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, PlatformExtension("rsc"), silent,
                     [](OrvexGeoStream& stream)
                     { return gikit::ReadRadSystemCore(stream, kSystemCoreSections); });
}

gikit::GeoRGBXTexture* ReadDirectionalityChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, "rgb", silent,
                     [](OrvexGeoStream& stream) -> gikit::GeoRGBXTexture*
                     {
                         gikit::GeoRGBXTexture* texture = gikit::GeoRGBXTexture::Create();
                         // A failed Create skips the load and falls through to return the null
                         // pointer; a failed Load leaves a texture that this lambda still owns and
                         // has to release.
                         if (texture && !texture->Load(stream))
                         {
                             texture->Release();
                             return nullptr;
                         }
                         return texture;
                     });
}

FloatGrid* ReadFloatGridChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, "ecm", silent,
                     [](OrvexGeoStream& stream) -> FloatGrid*
                     {
                         FloatGrid* grid = CreateFloatGrid(0, 0);
                         // The grid is made with size 0 x 0 before the file is read into it. It is
                         // destroyed if that fails, so no partly read grid reaches the caller.
                         if (grid && !ReadFloatGrid(*grid, stream))
                         {
                             DestroyFloatGrid(grid);
                             return nullptr;
                         }
                         return grid;
                     });
}

gikit::ClusterAlbedoWorkspaceMaterialData* ReadMaterialDataChunk(std::string_view folder, const Hash128& guid,
                                                                 bool silent)
{
    return ReadChunk(folder, guid, "caw", silent,
                     [](OrvexGeoStream& stream) {
                         return gikit::ReadClusterAlbedoWorkspaceMaterialData(stream, kMaterialDataSections);
                     });
}

gikit::RadProbeSetCore* ReadProbeSetCoreChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, PlatformExtension("rpc"), silent,
                     [](OrvexGeoStream& stream)
                     { return gikit::ReadRadProbeSetCore(stream, kProbeSetCoreSections); });
}

ProbeSetPositions* ReadProbePositionsChunk(std::string_view folder, const Hash128& guid, bool silent)
{
    return ReadChunk(folder, guid, "pos", silent,
                     [](OrvexGeoStream& stream) -> ProbeSetPositions*
                     {
                         int32_t count = 0;
                         // Dividing the bytes left, instead of multiplying the count, keeps the
                         // test free of overflow. Were a position 12 bytes, 100 bytes left would
                         // admit a count of at most 8.
                         if (!gikit::ReadValue(stream, count) || count < 0 ||
                             uint64_t(count) > stream.BytesLeft() / sizeof(ProbePosition))
                             return nullptr;
                         ProbeSetPositions* positions = CreateProbeSetPositions();
                         if (!positions)
                             return nullptr;
                         // The elements must exist before the read, which writes straight into
                         // data().
                         positions->resize_with_value(size_t(count));
                         // A count of 0 is valid and answers an empty set without touching the
                         // stream. Otherwise Read must deliver exactly `count` whole elements; a
                         // short read discards the set.
                         if (count == 0 || stream.Read(positions->data(), sizeof(ProbePosition),
                                                       size_t(count)) == uint32_t(count))
                             return positions;
                         DestroyProbeSetPositions(positions);
                         return nullptr;
                     });
}
