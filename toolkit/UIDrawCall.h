#pragma once

// One panel material's batch: the vertices a panel gathered for it, in two
// meshes filled alternately and drawn by a mesh renderer on the draw call's
// own object. When the panel clips, a copy of the material with the clipping
// shader variant gets the clip rectangle just before each render, as a
// texture transform (panel space to -1..1 across the rectangle) and a
// sharpness vector; a depth pass puts a depth-only material first.

#include "scriptapi/Color32.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"
#include "toolkit/GrowableList.h"

#include <cstdint>

namespace Toolkit
{

enum class ClipMode : int32_t
{
    None = 0,
    ClipA = 1,
    ClipB = 2,
    SoftEdge = 3,
};

// What the clipping material receives for a clip rectangle (centre, half
// size) and feather.
struct ClipShaderParameters
{
    OrvexEngine::Vector2 offset;
    OrvexEngine::Vector2 scale;
    OrvexEngine::Vector4 sharpness;

    static ClipShaderParameters For(OrvexEngine::Vector4 clipArea, OrvexEngine::Vector2 clipFeather);
};

class UIDrawCall : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIDrawCall, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    brisol::Ref<OrvexEngine::Transform> get_transformCache();
    ClipMode get_clipMode() const { return clipMode; }
    void set_clipMode(ClipMode value);
    bool get_depthPrepass() const { return depthPrepass; }
    void set_depthPrepass(bool value);
    int32_t get_triangleCount();

    void Upload(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector3>* normals,
                GrowableList<OrvexEngine::Vector4>* tangents, GrowableList<OrvexEngine::Vector2>& uvs,
                GrowableList<OrvexEngine::Color32>& colors);

    void OnWillRenderObject();
    void OnDestroy();

    brisol::Ref<OrvexEngine::Transform> transformCache;
    brisol::Ref<OrvexEngine::Material> material;
    brisol::Ref<OrvexEngine::Mesh> meshA;
    brisol::Ref<OrvexEngine::Mesh> meshB;
    brisol::Ref<OrvexEngine::MeshFilter> meshFilter;
    brisol::Ref<OrvexEngine::MeshRenderer> meshRenderer;
    ClipMode clipMode;
    OrvexEngine::Vector4 clipArea;
    OrvexEngine::Vector2 clipFeather;
    brisol::Ref<OrvexEngine::Material> clippedMaterial;
    brisol::Ref<OrvexEngine::Material> depthMaterial;
    brisol::Ref<brisol::ArrayOf<int32_t>> indices;
    bool depthPrepass;
    bool needsMaterialUpdate;
    bool useMeshB;

private:
    brisol::Ref<OrvexEngine::Mesh> NextMesh(bool& rebuild, int32_t vertexCount);
    void RefreshMaterials();
    void ClearFilterMesh();
    // The mesh the latest upload filled.
    brisol::Ref<OrvexEngine::Mesh> m_Latest;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::ClipMode)
