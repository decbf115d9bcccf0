/*
 * Holds one widget's quads in two spaces: a filler writes vertices, uvs and colors in widget
 * units, ApplyTransform derives panelVertices from them, and AppendToBuffers copies the result to
 * the panel's lists. A pivot shift has to come between filling and transforming, because it
 * touches only the local vertices. The three filled lists run in parallel, one entry per vertex.
 */
#include "toolkit/UIGeometry.h"

#include "platform/brisol/New.h"

namespace Toolkit
{

using OrvexEngine::Vector3;

BRISOL_REGISTER(UIGeometry, "Bilm", "")
void UIGeometry::Bind(brisol::ClassBuilder<UIGeometry>& c)
{
    c.Field("vertices", &UIGeometry::vertices);
    c.Field("uvs", &UIGeometry::uvs);
    c.Field("colors", &UIGeometry::colors);
    c.Field("panelVertices", &UIGeometry::panelVertices);
    c.Field("panelNormal", &UIGeometry::panelNormal);
    c.Field("panelTangent", &UIGeometry::panelTangent);
}

void UIGeometry::ctor()
{
    vertices = brisol::New<GrowableList<Vector3>>();
    uvs = brisol::New<GrowableList<OrvexEngine::Vector2>>();
    colors = brisol::New<GrowableList<OrvexEngine::Color32>>();
    panelVertices = brisol::New<GrowableList<Vector3>>();
}

void UIGeometry::Clear()
{
    vertices->Clear();
    uvs->Clear();
    colors->Clear();
    panelVertices->Clear();
}

// Moves the vertices in place, so a second call without a refill shifts them twice.
void UIGeometry::ApplyPivotShift(Vector3 shift)
{
    Vector3* data = vertices->Data();
    for (int32_t index = 0; index < vertices->count; ++index)
        data[index] = data[index] + shift;
}

void UIGeometry::ApplyTransform(const OrvexEngine::Matrix4x4& matrix)
{
    panelVertices->Clear();
    if (vertices->count == 0)
        return;
    panelVertices->Reserve(vertices->count);
    const Vector3* source = vertices->Data();
    Vector3* target = panelVertices->Data();
    for (int32_t index = 0; index < vertices->count; ++index)
        target[index] = matrix.MultiplyPoint3x4(source[index]);
    // The loop writes through the raw pointer into reserved space, which leaves count at 0 until
    // it is set here.
    panelVertices->count = vertices->count;
    // The quads face local -z. MultiplyVector leaves out the matrix's translation, and normalising
    // removes its scale.
    panelNormal = Vector3::Normalize(matrix.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f)));
    const Vector3 tangent = Vector3::Normalize(matrix.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f)));
    panelTangent = OrvexEngine::Vector4(tangent.x, tangent.y, tangent.z, -1.0f);
}

void UIGeometry::AppendToBuffers(GrowableList<Vector3>& outVertices,
                                 GrowableList<OrvexEngine::Vector2>& outUvs,
                                 GrowableList<OrvexEngine::Color32>& outColors,
                                 GrowableList<Vector3>* outNormals,
                                 GrowableList<OrvexEngine::Vector4>* outTangents)
{
    // Nothing is appended until ApplyTransform has run on a filled widget. Normals and tangents
    // come as a pair: only outNormals is tested before both are written.
    const int32_t count = panelVertices->count;
    if (count == 0)
        return;
    for (int32_t index = 0; index < count; ++index)
    {
        outVertices.Add(panelVertices->Data()[index]);
        outUvs.Add(uvs->Data()[index]);
        outColors.Add(colors->Data()[index]);
        if (outNormals != nullptr)
        {
            outNormals->Add(panelNormal);
            outTangents->Add(panelTangent);
        }
    }
}

} // namespace Toolkit
