/*
 * Prepares what shaders need to sample a shadow: bits in the first keyword word and values copied
 * straight into the device's built-in parameters. The keyword functions choose how the shadow is
 * read, and the parameter function says where each cascade lies. The two sides share the keyword
 * set but own different bits: the single-cascade bit is set only along with the cascade values.
 */
#include "Runtime/Lighting/Shadows/ShadowReceivers.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

#include <cmath>
#include <cstring>

namespace
{
// Built-in keyword indices, all in the set's first word.
enum ShadowKeywordBit : uint32_t
{
    kOff = 1u << 5,
    kDepth = 1u << 6,
    kScreen = 1u << 7,
    kCube = 1u << 8,
    kSoft = 1u << 9,
    kSplitSpheres = 1u << 10,
    kNative = 1u << 11,
    kSingleCascade = 1u << 12,
};
constexpr uint32_t kAllShadowKeywords =
    kOff | kDepth | kScreen | kCube | kSoft | kSplitSpheres | kNative | kSingleCascade;
constexpr int32_t kSoftShadows = 2;

bool UseScreenSpaceShadows()
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->UseScreenSpaceShadows();
}

// The name must belong to a built-in vector, since its index is used on the array without a check.
void WriteVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    const FastPropertyName id(name);
    std::memcpy(device.GetBuiltinParamValues().vectors[id.BuiltinIndex()], value.GetPtr(), sizeof(float) * 4);
}

void WriteMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    const FastPropertyName id(name);
    std::memcpy(device.GetBuiltinParamValues().matrices[id.BuiltinIndex()], value.GetPtr(),
                sizeof(float) * 16);
}
} // namespace

void ClearShadowKeywords(ShaderKeywordSet& keywords)
{
    keywords.words[0] = (keywords.words[0] & ~kAllShadowKeywords) | kOff;
}

void SetShadowKeywords(ShaderKeywordSet& keywords, int32_t lightType, int32_t shadowType, bool screenSpace,
                       bool soft)
{
    // kSingleCascade is left as it was; SetReceiverShadowParams decides it from the cascade count.
    uint32_t word = keywords.words[0] & ~(kOff | kSoft | kNative);
    if (soft && shadowType == kSoftShadows)
        word |= kSoft;
    // The same condition, projection mode 1 on a directional light, under which ComputeCascade
    // fits its rectangle to the slice sphere.
    if (GetShadowQuality().shadowProjection == 1 && shadowType != 0 && lightType == kLightDirectional)
        word |= kSplitSpheres;
    else
        word &= ~kSplitSpheres;
    // The three sampling modes exclude one another, so all are cleared before one is set below.
    word &= ~(kDepth | kScreen | kCube);
    const bool native = GetGraphicsCaps().hasNativeShadowMap;
    if (screenSpace)
    {
        // Collected into a colour texture, which has no compare mode.
        word |= kScreen;
        if (native && !UseScreenSpaceShadows())
            word |= kNative;
    }
    else if (lightType == kLightPoint)
    {
        word |= kCube;
    }
    else
    {
        word |= kDepth;
        if (native)
            word |= kNative;
    }
    keywords.words[0] = word;
}

void SetReceiverShadowParams(GfxDevice& device, const CascadeReceiverValues& values,
                             ShaderKeywordSet& keywords)
{
    static const char* const kMatrixNames[3] = {"_World2Shadow1", "_World2Shadow2", "_World2Shadow3"};
    // Starts at matrix 1; matrix 0 is not written here and serves below only as the reference for
    // the scales.
    for (int i = 0; i < 3; ++i)
        WriteMatrix(device, kMatrixNames[i], values.worldToShadow[i + 1]);
    const float* d = values.splitDistances;
    WriteVector(device, "_LightSplitsNear", Vector4f(d[0], d[1], d[2], d[3]));
    // The far list is the near list moved by one entry, so each cascade ends where the next
    // begins. All five distances are read whatever the cascade count.
    WriteVector(device, "_LightSplitsFar", Vector4f(d[1], d[2], d[3], d[4]));
    static const char* const kSphereNames[4] = {"orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1",
                                                "orvex_ShadowSplitSpheres2", "orvex_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        WriteVector(device, kSphereNames[i], values.splitSpheres[i]);
    WriteVector(device, "orvex_ShadowSplitSqRadii",
                Vector4f(values.splitSpheres[0].w, values.splitSpheres[1].w, values.splitSpheres[2].w,
                         values.splitSpheres[3].w));
    float scales[4];
    for (int i = 0; i < 4; ++i)
    {
        const Matrix4x4f& m = values.worldToShadow[i];
        // Length of the matrix's first column: how far a step of one world unit along x moves in
        // shadow coordinates. The small addition keeps the ratios below finite for a zero matrix.
        scales[i] =
            std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0)) +
            1e-6f;
    }
    // Scales of 0.1 and 0.05 give a ratio of 2: a texture offset covers twice the world distance
    // in the second cascade.
    WriteVector(device, "orvex_ShadowCascadeScales",
                Vector4f(1.0f, scales[0] / scales[1], scales[0] / scales[2], scales[0] / scales[3]));
    if (values.cascadeCount < 2)
        keywords.words[0] |= kSingleCascade;
    else
        keywords.words[0] &= ~kSingleCascade;
}
