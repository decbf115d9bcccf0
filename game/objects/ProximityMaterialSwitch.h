#pragma once

// ProximityMaterialSwitch: gives every renderer of a prop or model the near
// materials while the game camera is close to where the object stood when
// it was set up, and the far materials otherwise. Renderers on objects of
// one fixed name form a second group with their own pair (and move to the
// layer of that name). An unset material falls back to the run
// controller's default pair for that mode (NearMaterials, FarMaterials).

#include "game/common/DetailOverlayLayer.h"
#include "platform/brisol/List.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

namespace Game
{
using brisol::Ref;

class ProximityMaterialSwitch : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProximityMaterialSwitch, OrvexEngine::MonoBehaviour)

public:
    using RendererList = brisol::List<Ref<OrvexEngine::Renderer>>;
    // The name of the named renderers' objects and of their layer.
    static constexpr const char* kNamedRenderer = kDetailOverlayLayerName;
    // The near radius is the controller's detail distance less this margin.
    static constexpr float kNearMargin = 5.0f;

    void Awake();
    void Invalidate() { Initialized = false; }
    // The two engine messages after which the object is set up again.
    void OnEnable() { Invalidate(); }
    void OnSpawned() { Invalidate(); }
    void Initialize();
    void CollectRenderers();
    void ClearLists();
    void AddRenderer(Ref<OrvexEngine::Renderer> renderer);
    void ApplyMode(int32_t mode);
    void Update();

    Ref<OrvexEngine::Material> NearMaterial;
    Ref<OrvexEngine::Material> FarMaterial;
    Ref<OrvexEngine::Material> NearNamedMaterial;
    Ref<OrvexEngine::Material> FarNamedMaterial;
    int32_t IsNear = 0;
    Ref<OrvexEngine::Transform> CachedTransform;
    OrvexEngine::Vector3 Origin;
    bool Initialized = false;
    Ref<RendererList> Renderers;
    Ref<RendererList> NamedRenderers;
};
} // namespace Game
