/*
 * Packs a mesh's vertex channels, indices and skin into bit streams of reduced precision, and
 * rebuilds the mesh from them. Compress reads channels as floats and drops what can be derived
 * again: the z of normals and tangents shrinks to a sign, and a fourth bone weight to a remainder.
 * Decompress first runs Decode, which checks the streams against one another and unpacks them into
 * a DecodedMesh, and then resizes the mesh and writes its channels. The two directions must agree
 * on value order, above all for the texture coordinates, stored set after set, and for the skin,
 * whose entries vary in length.
 */
#include "Runtime/Meshes/CompressedMesh.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A vertex's weights are stored as whole units that add up to this total, which is also how
// DecodeSkin sees where a vertex ends.
constexpr uint32_t kWeightUnits = 31;
// A zero-bit stream holds any number of equal values in no bytes: its length
// is bounded here so memory follows the bytes present.
constexpr uint64_t kMaxZeroBitItems = 16 * uint64_t{kMaxMeshVertices};

// The result is tightly packed: dimension floats per vertex, in vertex order, whatever the layout
// of the vertex data.
std::vector<float> ReadChannelAsFloats(const VertexData& vertices, int channel, uint32_t dimension)
{
    std::vector<float> values(size_t{vertices.GetVertexCount()} * dimension);
    vertices.ReadChannelAsFloats(channel, dimension, values.data());
    return values;
}

bool HasChannelData(const VertexData& vertices, int channel)
{
    return vertices.HasChannel(channel) && vertices.GetDataPtr() != nullptr;
}

// Writes one item per listed component, vertex by vertex, so {2, 3} gives z, w, z, w and so on.
// Zero counts as not positive.
void PackSigns(PackedIntVector& signs, const std::vector<float>& values, uint32_t stride,
               std::initializer_list<uint32_t> components)
{
    std::vector<uint32_t> bits;
    for (size_t at = 0; at + stride <= values.size(); at += stride)
        for (uint32_t component : components)
            bits.push_back(values[at + component] > 0.0f ? 1 : 0);
    signs.PackInts(bits.data(), static_cast<uint32_t>(bits.size()));
}

// Stores up to three weights per vertex and as many bones, plus a fourth bone without a weight
// when one is needed. No length is stored: a vertex ends once its units reach 31 or its fourth
// bone has been read. Weights 0.5 and 0.5 become 15 and 15, and the last is raised to 16 to
// complete 31.
void PackSkin(const std::vector<BoneInfluence>& skin, PackedIntVector& weightsOut, PackedIntVector& bonesOut)
{
    std::vector<uint32_t> weights;
    std::vector<uint32_t> bones;
    for (const BoneInfluence& influence : skin)
    {
        // Finds the last weight in use; zeros before it are still stored to keep the slots in
        // place. If the weights are all zero, the first bone is stored and ends up with the full
        // 31 units.
        int last = 0;
        for (int i = 0; i < 4; ++i)
            if (influence.weight[i] != 0.0f)
                last = i;
        const int k = last + 1;
        int stored = 0;
        uint32_t total = 0;
        while (stored < k && stored < 3 && total <= kWeightUnits - 1)
        {
            const float clamped = std::clamp(influence.weight[stored], 0.0f, 1.0f);
            // Rounds down, so normalised weights do not pass 31 units in total; the test also
            // turns NaN into 0 ahead of the cast.
            const uint32_t weight = clamped > 0.0f ? static_cast<uint32_t>(clamped * kWeightUnits) : 0;
            weights.push_back(weight);
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[stored]));
            total += weight;
            ++stored;
        }
        // The units are already used up, so the reader stops here, and an extra bone or remainder
        // would shift the vertices that follow.
        if (total > kWeightUnits - 1)
            continue;
        // The fourth weight is implied: four weights of 0.25 store 7, 7 and 7, and the reader
        // gives the fourth bone the remaining 10 units.
        if (k == 4)
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
        else
            weights.back() += kWeightUnits - total;
    }
    weightsOut.PackInts(weights.data(), static_cast<uint32_t>(weights.size()));
    bonesOut.PackInts(bones.data(), static_cast<uint32_t>(bones.size()));
}

// Whether a stream's stored bytes (or, at bit size 0, the bound) hold its items.
bool IsWhole(const PackedBitVector& vector)
{
    if (!vector.HoldsItems(0, vector.m_NumItems))
        return false;
    return vector.m_BitSize != 0 || vector.m_NumItems <= kMaxZeroBitItems;
}

// Unpacks a stream as tight groups of perChunk values. The item count has to be a multiple of
// perChunk, which Decode checks for the streams it passes.
bool UnpackAll(const PackedBitVector& vector, std::vector<float>& out, uint32_t perChunk)
{
    out.resize(vector.m_NumItems);
    if (out.empty())
        return true;
    return vector.UnpackFloats(out.data(), perChunk, perChunk * sizeof(float), 0,
                               vector.m_NumItems / perChunk);
}

// z (and the xy renormalisation) of unit vectors stored as x, y and a sign.
void RebuildZ(float& x, float& y, float& z, bool positive)
{
    const float zz = 1.0f - x * x - y * y;
    // Reduced precision can push x and y outside the unit circle: 0.8 and 0.7 give zz = -0.13.
    // They are then scaled back onto the circle with z = 0 instead of taking the root of a
    // negative number.
    if (zz >= 0.0f)
    {
        z = std::sqrt(zz);
    }
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
        z = 0.0f;
    }
    if (!positive)
        z = -z;
}

// The decoded streams, complete before the mesh is touched.
struct DecodedMesh
{
    uint32_t vertexCount = 0;
    uint32_t channels = 0;
    ChannelFormatTable formats = {};
    // Normals and tangents hold x and y per vertex, colors four values. The texture coordinates
    // hold one whole set after another, not interleaved by vertex.
    std::vector<float> positions, uvs, normals, tangents, colors;
    // One sign per vertex for normals (z), two for tangents (z, then w).
    std::vector<uint32_t> normalSigns, tangentSigns;
    std::vector<uint16_t> indices;
    std::vector<BoneInfluence> skin;
};

// Reverses PackSkin. As entries vary in length, both cursors run through the streams together, and
// a stream that ends in the middle of a vertex makes the whole skin fail.
bool DecodeSkin(const PackedIntVector& weightStream, const PackedIntVector& boneStream, uint32_t vertexCount,
                std::vector<BoneInfluence>& skin)
{
    std::vector<uint32_t> weights(weightStream.m_NumItems);
    std::vector<uint32_t> bones(boneStream.m_NumItems);
    if ((!weights.empty() && !weightStream.UnpackInts(weights.data())) ||
        (!bones.empty() && !boneStream.UnpackInts(bones.data())))
        return false;
    // Slots a vertex does not use keep the default values of BoneInfluence.
    skin.assign(vertexCount, BoneInfluence{});
    size_t w = 0;
    size_t b = 0;
    for (BoneInfluence& influence : skin)
    {
        uint32_t total = 0;
        for (int slot = 0; slot < 4; ++slot)
        {
            if (w >= weights.size() || b >= bones.size())
                return false;
            influence.weight[slot] = static_cast<float>(weights[w]) / kWeightUnits;
            influence.boneIndex[slot] = static_cast<int32_t>(bones[b++]);
            total += weights[w++];
            // Reaching the full total closes this vertex; the next weight and bone belong to the
            // next one.
            if (total >= kWeightUnits)
                break;
            // Three weights short of the total mean a fourth bone follows in the bone stream
            // alone. The total is below 31 here, so the subtraction cannot wrap.
            if (slot == 2)
            {
                if (b >= bones.size())
                    return false;
                influence.weight[3] = static_cast<float>(kWeightUnits - total) / kWeightUnits;
                influence.boneIndex[3] = static_cast<int32_t>(bones[b++]);
                break;
            }
        }
    }
    return true;
}

// Checks the counts first and unpacks afterwards, so the per-vertex loops in Decompress can index
// the arrays without checks of their own. On failure out may be partly filled and is to be
// discarded.
bool Decode(const CompressedMesh& compressed, DecodedMesh& out)
{
    const PackedBitVector* streams[] = {&compressed.m_Vertices,     &compressed.m_UV,
                                        &compressed.m_Normals,      &compressed.m_Tangents,
                                        &compressed.m_Weights,      &compressed.m_NormalSigns,
                                        &compressed.m_TangentSigns, &compressed.m_FloatColors,
                                        &compressed.m_BoneIndices,  &compressed.m_Triangles};
    // Comes before the resizes below, which take their lengths from these item counts.
    for (const PackedBitVector* stream : streams)
        if (!IsWhole(*stream))
            return false;
    if (compressed.m_Vertices.m_NumItems % 3 != 0)
        return false;
    const uint32_t n = compressed.m_Vertices.m_NumItems / 3;
    if (n > kMaxMeshVertices)
        return false;
    const uint64_t n64 = n;
    // Normals are optional, but if present they need two values and one sign for every vertex, as
    // Decompress reads both by vertex index.
    if (compressed.m_Normals.m_NumItems != 0 &&
        (compressed.m_Normals.m_NumItems != 2 * n64 || compressed.m_NormalSigns.m_NumItems != n64))
        return false;
    if (compressed.m_Tangents.m_NumItems != 0 &&
        (compressed.m_Tangents.m_NumItems != 2 * n64 || compressed.m_TangentSigns.m_NumItems != 2 * n64))
        return false;
    if (compressed.m_FloatColors.m_NumItems != 0 && compressed.m_FloatColors.m_NumItems != 4 * n64)
        return false;

    out.vertexCount = n;
    // Starts from the default formats; only texture coordinates and colors may replace theirs
    // below.
    memcpy(out.formats, kDefaultChannelFormats, sizeof(out.formats));
    if (n != 0)
        out.channels |= 1u << kShaderChannelVertex;
    if (compressed.m_Normals.m_NumItems != 0)
        out.channels |= 1u << kShaderChannelNormal;
    if (compressed.m_Tangents.m_NumItems != 0)
        out.channels |= 1u << kShaderChannelTangent;
    uint64_t uvValues = 0;
    if (compressed.m_UVInfo != 0)
    {
        for (int set = 0; set < 4; ++set)
        {
            // Four bits describe each set: bit 2 marks it present and the low two bits hold its
            // dimension less one. 0x75 means set 0 has two components and set 1 has four, so 100
            // vertices need 200 + 400 = 600 values.
            const uint32_t field = (compressed.m_UVInfo >> (4 * set)) & 0xF;
            if ((field & 4) == 0)
                continue;
            const int channel = kShaderChannelTexCoord0 + set;
            out.channels |= 1u << channel;
            out.formats[channel] = ChannelFormat{kChannelFormatFloat, static_cast<uint8_t>((field & 3) + 1)};
            uvValues += n64 * out.formats[channel].dimension;
        }
    }
    else if (compressed.m_UV.m_NumItems != 0)
    {
        // Without set descriptions the layout follows from the count: four values per vertex mean
        // two sets of two components, otherwise a single such set is assumed.
        out.channels |= 1u << kShaderChannelTexCoord0;
        uvValues = 2 * n64;
        if (compressed.m_UV.m_NumItems == 4 * n64)
        {
            out.channels |= 1u << kShaderChannelTexCoord1;
            uvValues = 4 * n64;
        }
    }
    // Too few values would leave a set short; surplus ones are accepted and not unpacked.
    if (compressed.m_UV.m_NumItems < uvValues)
        return false;
    if (compressed.m_FloatColors.m_NumItems != 0)
    {
        out.channels |= 1u << kShaderChannelColor;
        const float start = compressed.m_FloatColors.m_Start;
        // Colors reaching outside 0 to 1 are given a float channel, because normalised bytes would
        // clip them.
        if (start < 0.0f || start + compressed.m_FloatColors.m_Range > 1.0f)
            out.formats[kShaderChannelColor] = ChannelFormat{kChannelFormatFloat, 4};
    }

    out.indices.resize(compressed.m_Triangles.m_NumItems);
    if (!out.indices.empty() && !compressed.m_Triangles.UnpackInts(out.indices.data()))
        return false;
    if (!UnpackAll(compressed.m_Vertices, out.positions, 3) ||
        !UnpackAll(compressed.m_Normals, out.normals, 2) ||
        !UnpackAll(compressed.m_Tangents, out.tangents, 2) ||
        !UnpackAll(compressed.m_FloatColors, out.colors, 4))
        return false;
    out.uvs.resize(uvValues);
    // Read as one single chunk, matching how Compress packs the joined sets.
    if (uvValues != 0 &&
        !compressed.m_UV.UnpackFloats(out.uvs.data(), static_cast<uint32_t>(uvValues), 0, 0, 1))
        return false;
    out.normalSigns.resize(compressed.m_NormalSigns.m_NumItems);
    out.tangentSigns.resize(compressed.m_TangentSigns.m_NumItems);
    if ((!out.normalSigns.empty() && !compressed.m_NormalSigns.UnpackInts(out.normalSigns.data())) ||
        (!out.tangentSigns.empty() && !compressed.m_TangentSigns.UnpackInts(out.tangentSigns.data())))
        return false;
    // Without weights the skin stays empty, and any bone indices are ignored.
    if (compressed.m_Weights.m_NumItems != 0 &&
        !DecodeSkin(compressed.m_Weights, compressed.m_BoneIndices, n, out.skin))
        return false;
    return true;
}

// Copies tight source values to wherever the channel lies in each vertex. The channel must hold at
// least dimension floats.
void WriteFloats(VertexData& vertices, int channel, const float* values, uint32_t dimension)
{
    for (uint32_t vertex = 0; vertex < vertices.GetVertexCount(); ++vertex)
        memcpy(vertices.ChannelData(channel, vertex), values + size_t{vertex} * dimension,
               dimension * sizeof(float));
}

void WriteColors(VertexData& vertices, const std::vector<float>& colors)
{
    // The format is taken from the mesh after its resize, so the values match the channel that was
    // really laid out.
    const bool bytes = vertices.GetChannel(kShaderChannelColor).format == kChannelFormatUNorm8;
    if (!bytes)
    {
        WriteFloats(vertices, kShaderChannelColor, colors.data(), 4);
        return;
    }
    for (uint32_t vertex = 0; vertex < vertices.GetVertexCount(); ++vertex)
    {
        uint8_t* out = vertices.ChannelData(kShaderChannelColor, vertex);
        for (int c = 0; c < 4; ++c)
        {
            const float value = colors[size_t{vertex} * 4 + c];
            // Decoded values can be anything stored bytes say, NaN included.
            out[c] = value > 1.0f ? 255 : value > 0.0f ? static_cast<uint8_t>(value * 255.0f + 0.5f) : 0;
        }
    }
}
} // namespace

MeshCompressionBits GetMeshCompressionBits(uint8_t level)
{
    switch (level)
    {
    case 1:
        return {20, 8, 16, 8};
    case 2:
        return {16, 8, 10, 6};
    // Any level other than 1 or 2, 0 included, gets the coarsest precision.
    default:
        return {10, 6, 8, 4};
    }
}

// Fills a stream only when the mesh has the matching channel or skin. A reused object would
// therefore keep old streams for channels the new mesh lacks, so start from a fresh one.
void CompressedMesh::Compress(const Mesh& mesh, const MeshCompressionBits& bits)
{
    const VertexData& vertices = mesh.GetVertexData();
    const uint32_t n = vertices.GetVertexCount();
    if (HasChannelData(vertices, kShaderChannelVertex))
    {
        const std::vector<float> positions = ReadChannelAsFloats(vertices, kShaderChannelVertex, 3);
        m_Vertices.PackFloats(positions.data(), 3, 3 * sizeof(float), n, bits.positions, false);
    }
    const std::vector<uint8_t>& indexBytes = mesh.GetIndexBuffer();
    // The index buffer is kept as raw bytes; its contents are taken as 16-bit indices.
    std::vector<uint16_t> indices(indexBytes.size() / sizeof(uint16_t));
    if (!indices.empty())
        memcpy(indices.data(), indexBytes.data(), indices.size() * sizeof(uint16_t));
    m_Triangles.PackInts(indices.data(), static_cast<uint32_t>(indices.size()));

    m_UVInfo = 0;
    std::vector<float> uvs;
    for (int set = 0; set < 4; ++set)
    {
        const int channel = kShaderChannelTexCoord0 + set;
        if (!HasChannelData(vertices, channel))
            continue;
        const uint32_t dimension = vertices.GetChannel(channel).dimension;
        // Bit 2 marks the set as present, so a one-component set, whose dimension bits are 0,
        // still differs from a missing one. Two components in set 0 give 5.
        m_UVInfo |= ((dimension - 1) | 4) << (4 * set);
        const std::vector<float> values = ReadChannelAsFloats(vertices, channel, dimension);
        // Sets are joined end to end in ascending order, the order in which Decompress walks them.
        uvs.insert(uvs.end(), values.begin(), values.end());
    }
    if (!uvs.empty())
        m_UV.PackFloats(uvs.data(), static_cast<uint32_t>(uvs.size()), 0, 1, bits.texCoords, true);

    if (HasChannelData(vertices, kShaderChannelNormal))
    {
        const std::vector<float> normals = ReadChannelAsFloats(vertices, kShaderChannelNormal, 3);
        // Packs two floats out of every three: the stride steps over z, which RebuildZ later
        // derives from x, y and the sign.
        m_Normals.PackFloats(normals.data(), 2, 3 * sizeof(float), n, bits.normals, false);
        PackSigns(m_NormalSigns, normals, 3, {2});
    }
    if (HasChannelData(vertices, kShaderChannelTangent))
    {
        const std::vector<float> tangents = ReadChannelAsFloats(vertices, kShaderChannelTangent, 4);
        m_Tangents.PackFloats(tangents.data(), 2, 4 * sizeof(float), n, bits.normals, false);
        // Keeps z and w of a tangent as signs alone, so w comes back as exactly 1 or -1.
        PackSigns(m_TangentSigns, tangents, 4, {2, 3});
    }
    if (HasChannelData(vertices, kShaderChannelColor))
    {
        const std::vector<float> colors = ReadChannelAsFloats(vertices, kShaderChannelColor, 4);
        m_FloatColors.PackFloats(colors.data(), 4, 4 * sizeof(float), n, bits.colors, false);
    }
    if (!mesh.GetSkin().empty())
        PackSkin(mesh.GetSkin(), m_Weights, m_BoneIndices);
}

// Returns false, with the mesh unchanged, if the streams do not decode. Otherwise the mesh's
// indices, skin and vertices are replaced.
bool CompressedMesh::Decompress(Mesh& mesh) const
{
    DecodedMesh decoded;
    if (!Decode(*this, decoded))
    {
        ReportLogMessage("Corrupt compressed mesh", 0, "", __LINE__, kLogModeError, mesh.GetInstanceID());
        return false;
    }
    const uint32_t n = decoded.vertexCount;
    SharedMeshData& data = mesh.GetSharedDataForWriting();
    data.m_IndexBuffer.resize(decoded.indices.size() * sizeof(uint16_t));
    if (!decoded.indices.empty())
        memcpy(data.m_IndexBuffer.data(), decoded.indices.data(), data.m_IndexBuffer.size());
    // Assigned even when empty, so a skin the mesh had before does not outlive its vertices.
    data.m_Skin = std::move(decoded.skin);
    // Lays out the vertex data for the decoded channels and formats; the channel writes below
    // depend on it.
    mesh.ResizeVertices(n, decoded.channels, decoded.channels, &decoded.formats);
    // Cleared first, and set again at the end only if colors were written as bytes.
    mesh.SetColorsInDeviceLayout(false);
    VertexData& vertices = data.m_VertexData;
    // A mesh without vertices is a valid result, not a failure.
    if (n == 0 || vertices.GetDataPtr() == nullptr)
        return true;
    WriteFloats(vertices, kShaderChannelVertex, decoded.positions.data(), 3);
    size_t uvAt = 0;
    for (int set = 0; set < 4; ++set)
    {
        const int channel = kShaderChannelTexCoord0 + set;
        if (!vertices.HasChannel(channel))
            continue;
        const uint32_t dimension = vertices.GetChannel(channel).dimension;
        WriteFloats(vertices, channel, decoded.uvs.data() + uvAt, dimension);
        // Moves past the whole set just written: with 100 vertices, a two-component set takes 200
        // floats.
        uvAt += size_t{n} * dimension;
    }
    if (!decoded.normals.empty())
    {
        // Expands the stored pairs to three components in a temporary array, as WriteFloats
        // expects complete vectors.
        std::vector<float> normals(size_t{n} * 3);
        for (uint32_t v = 0; v < n; ++v)
        {
            float* normal = &normals[size_t{v} * 3];
            normal[0] = decoded.normals[size_t{v} * 2];
            normal[1] = decoded.normals[size_t{v} * 2 + 1];
            RebuildZ(normal[0], normal[1], normal[2], decoded.normalSigns[v] != 0);
        }
        WriteFloats(vertices, kShaderChannelNormal, normals.data(), 3);
    }
    if (!decoded.tangents.empty())
    {
        std::vector<float> tangents(size_t{n} * 4);
        for (uint32_t v = 0; v < n; ++v)
        {
            float* tangent = &tangents[size_t{v} * 4];
            tangent[0] = decoded.tangents[size_t{v} * 2];
            tangent[1] = decoded.tangents[size_t{v} * 2 + 1];
            // The signs come in pairs: the even item belongs to z, the odd one to w.
            RebuildZ(tangent[0], tangent[1], tangent[2], decoded.tangentSigns[size_t{v} * 2] != 0);
            tangent[3] = decoded.tangentSigns[size_t{v} * 2 + 1] != 0 ? 1.0f : -1.0f;
        }
        WriteFloats(vertices, kShaderChannelTangent, tangents.data(), 4);
    }
    if (!decoded.colors.empty())
    {
        WriteColors(vertices, decoded.colors);
        mesh.SetColorsInDeviceLayout(vertices.GetChannel(kShaderChannelColor).format == kChannelFormatUNorm8);
    }
    return true;
}
