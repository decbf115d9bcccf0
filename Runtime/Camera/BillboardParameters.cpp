#include "Runtime/Camera/BillboardParameters.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
constexpr float kTwoPi = 6.2831855f;

// Not a built-in keyword: its index depends on the table, which may be built
// again, and the cached index looks it up afresh then.
int FaceCameraPositionKeyword()
{
    static const ShaderKeywords::CachedIndex kFaceCameraPosition("BILLBOARD_FACE_CAMERA_POS");
    return kFaceCameraPosition.Get();
}

// The three vectors in the order tangent, normal, camera parameters.
float* BillboardVector(BuiltinShaderParams& params, int which)
{
    static const FastPropertyName kNames[3] = {FastPropertyName("orvex_BillboardTangent"),
                                               FastPropertyName("orvex_BillboardNormal"),
                                               FastPropertyName("orvex_BillboardCameraParams")};
    return params.vectors[kNames[which].BuiltinIndex()];
}

void SetKeyword(ShaderKeywordSet& keywords, bool enabled)
{
    if (enabled)
        keywords.Enable(FaceCameraPositionKeyword());
    else
        keywords.Disable(FaceCameraPositionKeyword());
}

// Billboard materials name these; interned at start-up so that every
// material and shader agrees on their ids from the first load on.
void RegisterBillboardNames(void*)
{
    FaceCameraPositionKeyword();
    for (const char* name : {"orvex_BillboardTangent", "orvex_BillboardNormal", "orvex_BillboardCameraParams",
                             "orvex_BillboardInfo", "orvex_BillboardSize"})
        FastPropertyName{name};
    for (int i = 0; i < 16; ++i)
        FastPropertyName{("orvex_BillboardImageTexCoords" + std::to_string(i)).c_str()};
}

[[maybe_unused]] const bool s_BillboardNamesRegistered =
    (RegisterInitCleanupCallbacks(&RegisterBillboardNames, nullptr, 1, nullptr), true);

void Store(float* out, const Vector3f& v, float w)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = w;
}
} // namespace

void SetBillboardParameters(ShaderKeywordSet& keywords, BuiltinShaderParams& params, bool faceCameraPosition,
                            const Matrix4x4f& worldToCamera, const Vector3f& cameraPosition)
{
    SetKeyword(keywords, faceCameraPosition);
    const Vector3f z(worldToCamera.Get(2, 0), worldToCamera.Get(2, 1), worldToCamera.Get(2, 2));
    const Vector3f x(worldToCamera.Get(0, 0), worldToCamera.Get(0, 1), worldToCamera.Get(0, 2));
    Vector3f tangent(-z.z, 0.0f, z.x); // z x up
    // A view straight up or down has no horizontal direction: its x axis serves.
    tangent = SqrMagnitude(tangent) <= 1e-6f ? x : Normalize(tangent);
    const Vector3f normal = NormalizeSafe(Vector3f(tangent.z, 0.0f, -tangent.x)); // up x tangent
    float angle = std::atan2(-tangent.x, tangent.z);
    if (angle < 0.0f)
        angle += kTwoPi;
    Store(BillboardVector(params, 0), tangent, 0.0f);
    Store(BillboardVector(params, 1), normal, 0.0f);
    Store(BillboardVector(params, 2), cameraPosition, angle);
}

BillboardStateScope::BillboardStateScope(ShaderKeywordSet& keywords, BuiltinShaderParams& params)
    : m_Keywords(keywords), m_Params(params),
      m_SavedFaceCameraPosition(keywords.IsEnabled(FaceCameraPositionKeyword()))
{
    for (int which = 0; which < 3; ++which)
        std::memcpy(m_Saved[which], BillboardVector(params, which), sizeof(m_Saved[which]));
}

BillboardStateScope::~BillboardStateScope()
{
    if (!m_Changed)
        return;
    SetKeyword(m_Keywords, m_SavedFaceCameraPosition);
    for (int which = 0; which < 3; ++which)
        std::memcpy(BillboardVector(m_Params, which), m_Saved[which], sizeof(m_Saved[which]));
}

void BillboardStateScope::Set(bool faceCameraPosition, const Matrix4x4f& worldToCamera,
                              const Vector3f& cameraPosition)
{
    SetBillboardParameters(m_Keywords, m_Params, faceCameraPosition, worldToCamera, cameraPosition);
    m_Changed = true;
}
