// One realtime-GI data file of arbitrary bytes, read by the chunk reader of
// the kind the first byte picks, from a memory file as the engine reads its
// scene's GI directory; what reads is then handed to the kit's checks. Nothing
// may crash, and a length or count the file claims may not cost more memory
// than the file holds (the run's memory limit catches that).
#include "FuzzSupport.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "Runtime/GI/Enlighten/GIChunkReaders.h"
#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "platform/gikit/CpuSystem.h"
#include "platform/gikit/GeoRGBXTexture.h"
#include "platform/gikit/KitBuffers.h"
#include "platform/gikit/KitMessages.h"
#include "platform/gikit/ProbeSet.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kFolder = "mem:/GI/Fuzz";
// The position in this table is the kind number: TestOneInput's switch must read entry n with the
// reader of case n, so reordering or adding an entry means changing the cases and the modulus of 8
// as well.
constexpr const char* kExtensions[] = {"iws.neo", "vis", "rsc.neo", "rgb", "ecm", "caw", "rpc.neo", "pos"};

// Drops the kit's messages, since damaged input is expected here and its reports are of no
// interest.
void Quiet(gikit::Severity, const char*) {}

// The probe count comes from the file's own header, so it is bounded before it sizes anything: at
// 4096 probes the buffers take 16384 and 49152 floats, while a negative count would turn huge in
// the cast to size_t.
void CheckProbeSetCore(gikit::RadProbeSetCore* core)
{
    int count = core->HeaderWord(0);
    if (count < 0 || count > 4096)
        return;
    std::vector<float> positions(static_cast<size_t>(count) * 4), output(static_cast<size_t>(count) * 12);
    // The probe set is given pointers into the two vectors, so it is released here while they
    // still exist.
    if (gikit::ProbeSet* probeSet = gikit::ProbeSet::Create(core, positions.data(), count, 4, output.data()))
        probeSet->Release();
}

// Both sizes are computed from data the file supplied; a negative one ends the check before the
// casts to size_t. The workspace is built in the local memory, which goes away with the function,
// so nothing releases it separately.
void CheckMaterialData(gikit::ClusterAlbedoWorkspaceMaterialData* data)
{
    int32_t size = gikit::CalcDynamicMaterialWorkspaceSize(data);
    int32_t lookupSize = gikit::CalcMaterialGuidsLookupWorkspaceSize(data);
    if (size < 0 || lookupSize < 0)
        return;
    std::vector<uint8_t> memory(static_cast<size_t>(size)), lookup(static_cast<size_t>(lookupSize));
    gikit::DynamicMaterialWorkspace* workspace = gikit::CreateDynamicMaterialWorkspace(data, memory.data());
    gikit::GeoGuid any = gikit::GeoGuid::FromBytes(std::vector<uint8_t>(16, 0xFF).data());
    gikit::InitialiseMaterialEmissiveAsDynamic(workspace, data, gikit::GeoGuid{}, any, any, lookup.data());
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(true);
    static bool once = []
    {
        gikit::SetMessageHandler(&Quiet);
        // The memory file system has to be acquired before the first open of a mem:/ path below.
        return GetFileSystem()->AcquireMemoryFileSystem() != nullptr;
    }();
    (void)once;
    fuzz::InputBytes input(data, size);
    // A first byte of 13 gives kind 5: the rest is stored under the "caw" extension and read by
    // ReadMaterialDataChunk.
    int kind = input.TakeByte() % 8;
    Hash128 guid;
    // A fixed value is enough, as the same guid names the file written here and is passed to the
    // reader.
    guid.u64[0] = 0x3f;
    std::string path = std::string(kFolder) + "/" + GetGIFileName(guid, kExtensions[kind]);
    {
        FileAccessor file;
        if (!file.Open(path.c_str(), FileOpenMode::Write))
            std::abort();
        uint64_t written = 0;
        // With no bytes left nothing is written, and the reader still runs on that file.
        if (input.RestSize() > 0)
            file.Write(input.RestSize(), input.Rest(), &written);
    }
    // Each case gives back what its reader returned by the call that fits its type, so memory does
    // not pile up over the runs.
    switch (kind)
    {
    case 0:
        if (gikit::InputWorkspace* workspace = ReadInputWorkspaceChunk(kFolder, guid, true))
        {
            gikit::CalcAlbedoBufferSize(workspace);
            gikit::ReleaseObject(workspace);
        }
        break;
    case 1:
        gikit::Free(ReadVisibilityChunk(kFolder, guid, true), "VisibilityData");
        break;
    case 2:
        if (gikit::RadSystemCore* core = ReadSystemCoreChunk(kFolder, guid, true))
        {
            int width = 0, height = 0;
            gikit::GetTextureSize(core, 1, width, height);
            // The answer is ignored: the core is only put through the check, with null for the
            // other two members.
            gikit::CpuSystem::IsValid({nullptr, core, nullptr});
            gikit::ReleaseObject(core);
        }
        break;
    case 3:
        if (gikit::GeoRGBXTexture* texture = ReadDirectionalityChunk(kFolder, guid, true))
            texture->Release();
        break;
    case 4:
        DestroyFloatGrid(ReadFloatGridChunk(kFolder, guid, true));
        break;
    case 5:
        if (gikit::ClusterAlbedoWorkspaceMaterialData* material = ReadMaterialDataChunk(kFolder, guid, true))
        {
            CheckMaterialData(material);
            gikit::ReleaseObject(material);
        }
        break;
    case 6:
        if (gikit::RadProbeSetCore* core = ReadProbeSetCoreChunk(kFolder, guid, true))
        {
            CheckProbeSetCore(core);
            gikit::ReleaseObject(core);
        }
        break;
    default:
        DestroyProbeSetPositions(ReadProbePositionsChunk(kFolder, guid, true));
        break;
    }
    return 0;
}
