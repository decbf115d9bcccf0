#pragma once

// A widget's vertex buffers: the quads its subclass fills in widget-local
// units, the same vertices taken into the panel's space, and the one normal
// and tangent every vertex of the widget shares.

#include "platform/brisol/Registration.h"
#include "scriptapi/Color32.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"
#include "toolkit/GrowableList.h"

namespace Toolkit
{

class UIGeometry : public brisol::Object
{
    BRISOL_CLASS(UIGeometry, brisol::Object)

public:
    void ctor();

    bool get_hasVertices() const { return vertices->count > 0; }
    void Clear();
    void ApplyPivotShift(OrvexEngine::Vector3 shift);
    void ApplyTransform(const OrvexEngine::Matrix4x4& matrix);
    // Normals and tangents are null when the panel makes none.
    void AppendToBuffers(GrowableList<OrvexEngine::Vector3>& outVertices,
                         GrowableList<OrvexEngine::Vector2>& outUvs,
                         GrowableList<OrvexEngine::Color32>& outColors,
                         GrowableList<OrvexEngine::Vector3>* outNormals,
                         GrowableList<OrvexEngine::Vector4>* outTangents);

    brisol::Ref<GrowableList<OrvexEngine::Vector3>> vertices;
    brisol::Ref<GrowableList<OrvexEngine::Vector2>> uvs;
    brisol::Ref<GrowableList<OrvexEngine::Color32>> colors;
    brisol::Ref<GrowableList<OrvexEngine::Vector3>> panelVertices;
    OrvexEngine::Vector3 panelNormal;
    OrvexEngine::Vector4 panelTangent;
};

} // namespace Toolkit
