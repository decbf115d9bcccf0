/*
 * Feeds the kit's readers and its texture loader with good and damaged bytes built in memory. Good
 * input has to keep exactly the blocks selected; damaged input has to be refused with nothing left
 * allocated and a peak far below the sizes it claims. Where a test counts memory, the
 * TrackingAllocator is created before the read and asked once the result is refused or released.
 */
#include "KitFixture.h"

#include "platform/gikit/GeoRGBXTexture.h"
#include "platform/gikit/KitMessages.h"

#include <gtest/gtest.h>

#include <string>

using namespace gitest;

namespace
{
// Global because the handler is a plain function and can carry no state of its own.
std::vector<std::string> g_Messages;

void Record(gikit::Severity, const char* message)
{
    g_Messages.push_back(message);
}

// Clears the list on entry, so recorders used one after another do not see each other's messages.
struct MessageRecorder
{
    MessageRecorder()
    {
        g_Messages.clear();
        gikit::SetMessageHandler(&Record);
    }
    ~MessageRecorder() { gikit::SetMessageHandler(nullptr); }
};

// Picks the reader by result type, which callers must name since it cannot be deduced. Only the
// kinds specialised below have a body; another one fails to link. The stream ends with the call,
// while the object is the caller's to release.
template <class Object>
Object* Read(const Bytes& bytes, uint32_t sections);

template <>
gikit::InputWorkspace* Read(const Bytes& bytes, uint32_t sections)
{
    ByteStream stream(bytes);
    return gikit::ReadInputWorkspace(stream, sections);
}
template <>
gikit::RadSystemCore* Read(const Bytes& bytes, uint32_t sections)
{
    ByteStream stream(bytes);
    return gikit::ReadRadSystemCore(stream, sections);
}
template <>
gikit::RadProbeSetCore* Read(const Bytes& bytes, uint32_t sections)
{
    ByteStream stream(bytes);
    return gikit::ReadRadProbeSetCore(stream, sections);
}
template <>
gikit::ClusterAlbedoWorkspaceMaterialData* Read(const Bytes& bytes, uint32_t sections)
{
    ByteStream stream(bytes);
    return gikit::ReadClusterAlbedoWorkspaceMaterialData(stream, sections);
}

// Which block positions hold their contents after a read, as "1" and "0".
template <class Object>
std::string KeptBlocks(const Object& object)
{
    // One character per block position: 1010 means blocks 0 and 2 hold data and blocks 1 and 3
    // hold none.
    std::string kept;
    for (const gikit::DataBlock& block : object.blocks)
        kept += block.data ? '1' : '0';
    return kept;
}

SystemDescription TwoClusterSystem()
{
    return RowSystem(MakeId(0x3f, 1), 2);
}

ProbeSetDescription OneProbeSet()
{
    ProbeSetDescription probes;
    probes.id = MakeId(0x51);
    probes.positions = {{0, 1, 0, 1}};
    probes.systems = {MakeId(0x3f, 1)};
    probes.weights = {{0, 0, 1, 0.5f}};
    return probes;
}
} // namespace

TEST(KitReaders, EachKindKeepsTheBlocksItsSectionSelectionNames)
{
    SystemDescription system = TwoClusterSystem();
    auto* workspace = Read<gikit::InputWorkspace>(InputWorkspaceChunk(system).Write(), gikit::kAllSections);
    auto* core = Read<gikit::RadSystemCore>(SystemCoreChunk(system).Write(), 4);
    auto* probeSet = Read<gikit::RadProbeSetCore>(ProbeSetCoreChunk(OneProbeSet()).Write(), 255);
    auto* material = Read<gikit::ClusterAlbedoWorkspaceMaterialData>(MaterialDataChunk(system).Write(), 1);
    // Stops here on a null result, as the checks below dereference all four.
    ASSERT_TRUE(workspace && core && probeSet && material);

    EXPECT_EQ(KeptBlocks(*workspace), "11111");
    EXPECT_EQ(KeptBlocks(*core), "1010");
    EXPECT_EQ(KeptBlocks(*probeSet), "101111");
    EXPECT_EQ(KeptBlocks(*material), "011");

    // Skipped blocks are passed over whole: what follows them is read right.
    EXPECT_EQ(core->blocks[2].tag, 3);
    EXPECT_EQ(core->blocks[2].secondTag, 103);
    EXPECT_EQ(std::memcmp(core->blocks[2].data, Bytes(4, 0x33).data(), 4), 0);
    EXPECT_EQ(core->Id(), GuidOf(system.id));
    int width = 0, height = 0;
    EXPECT_TRUE(gikit::OutputSize(*core, width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(gikit::ClusterCount(*workspace), 2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(workspace->blocks[0].data) % 16, 0u);

    gikit::ReleaseObject(workspace);
    gikit::ReleaseObject(core);
    gikit::ReleaseObject(probeSet);
    gikit::ReleaseObject(material);
}

TEST(KitReaders, RefusesAnotherKindsVersionOrMagicAndShortData)
{
    SystemDescription system = TwoClusterSystem();
    KitChunk otherVersion = InputWorkspaceChunk(system);
    otherVersion.version = 36;
    KitChunk otherMagic = InputWorkspaceChunk(system);
    otherMagic.magic = 0xAD105175;
    Bytes whole = InputWorkspaceChunk(system).Write();

    TrackingAllocator allocator;
    // One of the files lacks only its last byte, so a reader may have most blocks in hand when it
    // fails; Live at 0 shows they were given back.
    for (const Bytes& bytes :
         {otherVersion.Write(), otherMagic.Write(), Truncated(whole, whole.size() - 1), Truncated(whole, 30)})
        EXPECT_EQ(Read<gikit::InputWorkspace>(bytes, gikit::kAllSections), nullptr);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(KitReaders, BlocksOfLengthZeroOrLessAreEmptyAndReadNothing)
{
    KitChunk chunk = SystemCoreChunk(TwoClusterSystem());
    // Both blocks are selected, so it is their length field that leaves them empty. A negative
    // length is reported as 0 and the tag is still read.
    chunk.blocks[2].contents.clear();
    chunk.blocks[2].claimedLength = -5;
    chunk.blocks[3].contents.clear();
    chunk.blocks[3].claimedLength = 0;
    auto* core = Read<gikit::RadSystemCore>(chunk.Write(), gikit::kAllSections);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->blocks[2].data, nullptr);
    EXPECT_EQ(core->blocks[2].length, 0);
    EXPECT_EQ(core->blocks[2].tag, 3);
    EXPECT_EQ(core->blocks[3].data, nullptr);
    gikit::ReleaseObject(core);
}

TEST(KitReaders, AHugeClaimedLengthInAFewBytesFailsWithMemoryBoundedByTheFile)
{
    KitChunk chunk = InputWorkspaceChunk(TwoClusterSystem());
    // Claims 2147483632 bytes, just under 2 GiB, in a file of far fewer. The peak limit of 262144
    // bytes rules out allocating the claimed size before the data is seen to be there.
    chunk.blocks[0].claimedLength = 0x7FFFFFF0;
    Bytes bytes = chunk.Write();

    TrackingAllocator allocator;
    EXPECT_EQ(Read<gikit::InputWorkspace>(bytes, gikit::kAllSections), nullptr);
    EXPECT_LT(allocator.Peak(), 256u * 1024u);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(KitTexture, LoadsTheBodyAndSkipsAnUnknownChunkWithTheKitsMessage)
{
    MessageRecorder messages;
    // An extra chunk between version and body: the loader must step over its 6 bytes to reach the
    // texels.
    IffChunk unknown{"ABCD", Bytes(6, 0x55), {}};
    ByteStream stream(TextureFile({VersionChunk(3), unknown, BodyChunk(2, 1, {0x11223344, 0x55667788})}));
    gikit::GeoRGBXTexture* texture = gikit::GeoRGBXTexture::Create();
    ASSERT_TRUE(texture->Load(stream));
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 1);
    EXPECT_EQ(texture->GetVersion(), 3u);
    EXPECT_EQ(texture->GetExtra(0), 7u);
    EXPECT_EQ(texture->GetTexels()[1], 0x55667788u);
    EXPECT_EQ(g_Messages, std::vector<std::string>{"Unknown block : ABCD\n"});
    texture->Release();
}

TEST(KitTexture, RefusesOtherFormsAndBodiesThatOverrunTheirBytes)
{
    // The messages are exactly what the loader has to report; an empty list means it refuses in
    // silence.
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::vector<std::string> messages;
    };
    // The four texels are all there and only the length field lies, pointing past the end of the
    // form.
    IffChunk lyingBody = BodyChunk(2, 2, {1, 2, 3, 4});
    lyingBody.claimedLength = 1000;
    std::vector<Case> cases = {
        {"another form type",
         TextureFile({VersionChunk()}, "RTEZ"),
         {"Stream is not a GeoRGBXTexture object"}},
        {"texels missing", TextureFile({BodyChunk(4, 4, {1, 2})}), {}},
        // 65536 x 65536 x 4 is 0 in 32 bits.
        {"size product past 32 bits", TextureFile({BodyChunk(65536, 65536, {})}), {}},
        {"chunk overruns the form", TextureFile({lyingBody}), {}},
        {"cut short", Truncated(DirectionalityFile(2, 2, {1, 2, 3, 4}), 30), {}},
    };
    for (const Case& c : cases)
    {
        MessageRecorder messages;
        // Installed before the texture is created and still there when it is released, so the
        // count below covers its whole life.
        TrackingAllocator allocator;
        ByteStream stream(c.bytes);
        gikit::GeoRGBXTexture* texture = gikit::GeoRGBXTexture::Create();
        EXPECT_FALSE(texture->Load(stream)) << c.name;
        // A failed load leaves no half-read texels to be picked up.
        EXPECT_EQ(texture->GetTexels(), nullptr) << c.name;
        EXPECT_EQ(g_Messages, c.messages) << c.name;
        texture->Release();
        EXPECT_EQ(allocator.Live(), 0u) << c.name;
        EXPECT_LT(allocator.Peak(), 256u * 1024u) << c.name;
    }
}
