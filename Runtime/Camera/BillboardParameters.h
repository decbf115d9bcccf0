#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
struct ShaderKeywordSet;
struct BuiltinShaderParams;

// The billboard frame of a view: billboard shaders turn their quads about
// the world's up axis to face the camera ("orvex_BillboardTangent",
// "orvex_BillboardNormal"), or towards its position when the keyword
// "BILLBOARD_FACE_CAMERA_POS" is on ("orvex_BillboardCameraParams": the
// position and the view's angle about the up axis, in [0, 2 pi)).
void SetBillboardParameters(ShaderKeywordSet& keywords, BuiltinShaderParams& params, bool faceCameraPosition,
                            const Matrix4x4f& worldToCamera, const Vector3f& cameraPosition);

// Lets a pass draw billboards for its own view and puts the previous frame
// and keyword back when it ends, unless the pass never set one.
class BillboardStateScope
{
public:
    BillboardStateScope(ShaderKeywordSet& keywords, BuiltinShaderParams& params);
    ~BillboardStateScope();
    BillboardStateScope(const BillboardStateScope&) = delete;
    BillboardStateScope& operator=(const BillboardStateScope&) = delete;

    void Set(bool faceCameraPosition, const Matrix4x4f& worldToCamera, const Vector3f& cameraPosition);

private:
    ShaderKeywordSet& m_Keywords;
    BuiltinShaderParams& m_Params;
    float m_Saved[3][4];
    bool m_SavedFaceCameraPosition;
    bool m_Changed = false;
};
