/*
 * Chooses between two sets of materials by the camera's distance from a recorded point. Update
 * does the setup lazily: while Initialized is down it records Origin and sorts the child renderers
 * into two lists, then it compares the distance with the near radius. ApplyMode runs only when the
 * mode changes, so collecting has to end with a call of its own, or newly found renderers would
 * keep whatever material they had. An object that moves is still measured from its old Origin
 * until Invalidate forces another setup.
 */
#include "game/objects/ProximityMaterialSwitch.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/New.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/LineRenderer.h"
#include "scriptapi/MeshRenderer.h"

namespace Game
{
namespace
{
using OrvexEngine::Material;
using OrvexEngine::Renderer;

template <typename T>
void Gather(OrvexEngine::Component& holder, ProximityMaterialSwitch& target)
{
    Ref<brisol::List<Ref<T>>> found = brisol::New<brisol::List<Ref<T>>>();
    holder.GetComponentsInChildren<T>(true, found);
    for (int32_t index = 0; index < found->get_Count(); ++index)
        target.AddRenderer(found->get_Item(index));
}

void Give(const Ref<ProximityMaterialSwitch::RendererList>& renderers, const Ref<Material>& material)
{
    if (!IsPresent(material) || renderers.IsNull())
        return;
    for (int32_t index = 0; index < renderers->get_Count(); ++index)
    {
        // An entry whose renderer is gone is skipped, so the lists need no pruning between setups.
        if (const Ref<Renderer> renderer = renderers->get_Item(index); IsPresent(renderer))
            renderer->set_material(material);
    }
}
} // namespace

BRISOL_REGISTER(ProximityMaterialSwitch, "Bilm", "Game")
void ProximityMaterialSwitch::Bind(brisol::ClassBuilder<ProximityMaterialSwitch>& c)
{
    c.Field("NearMaterial", &ProximityMaterialSwitch::NearMaterial);
    c.Field("FarMaterial", &ProximityMaterialSwitch::FarMaterial);
    c.Field("NearNamedMaterial", &ProximityMaterialSwitch::NearNamedMaterial);
    c.Field("FarNamedMaterial", &ProximityMaterialSwitch::FarNamedMaterial);
    c.Method<&ProximityMaterialSwitch::Invalidate>("Invalidate");
}

void ProximityMaterialSwitch::Awake()
{
    CachedTransform = get_transform();
}

void ProximityMaterialSwitch::Initialize()
{
    // Needs the transform cached by Awake.
    Origin = CachedTransform->get_position();
    CollectRenderers();
    Initialized = true;
}

void ProximityMaterialSwitch::ClearLists()
{
    if (Renderers.IsNull())
        Renderers = brisol::New<RendererList>();
    if (NamedRenderers.IsNull())
        NamedRenderers = brisol::New<RendererList>();
    Renderers->Clear();
    NamedRenderers->Clear();
}

void ProximityMaterialSwitch::CollectRenderers()
{
    ClearLists();
    // Each setup starts in far mode and applies it; the Update that ran the setup then goes on to
    // switch to near if the camera is within reach.
    IsNear = 0;
    Gather<OrvexEngine::MeshRenderer>(*this, *this);
    Gather<OrvexEngine::LineRenderer>(*this, *this);
    ApplyMode(IsNear);
}

void ProximityMaterialSwitch::AddRenderer(Ref<Renderer> renderer)
{
    const Ref<OrvexEngine::GameObject> holder = renderer->get_gameObject();
    const Ref<brisol::String> name = holder->get_name();
    if (!name.IsNull() && name->ToUTF8() == kNamedRenderer)
    {
        holder->set_layer(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(kNamedRenderer)));
        NamedRenderers->Add(renderer);
        return;
    }
    Renderers->Add(renderer);
}

void ProximityMaterialSwitch::ApplyMode(int32_t mode)
{
    Ref<Material> plain = mode == 1 ? NearMaterial : FarMaterial;
    Ref<Material> named = mode == 1 ? NearNamedMaterial : FarNamedMaterial;
    // The fallback works per material: if only one of the two is unset, the other keeps the
    // object's own choice.
    if (!IsPresent(plain) || !IsPresent(named))
    {
        const Ref<GameController> controller = GameController::get_Instance();
        const Ref<MaterialPair> defaults =
            IsPresent(controller) ? (mode == 1 ? controller->NearMaterials : controller->FarMaterials) : nullptr;
        if (!defaults.IsNull())
        {
            if (!IsPresent(plain))
                plain = defaults->Ordinary;
            if (!IsPresent(named))
                named = defaults->Named;
        }
    }
    Give(Renderers, plain);
    Give(NamedRenderers, named);
    // Recorded even if no material was found, so Update does not retry until the mode changes or
    // the object is set up again.
    IsNear = mode;
}

void ProximityMaterialSwitch::Update()
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    // These checks come before the setup, so Origin is the position in the first frame that has a
    // controller, a player and a camera, which may be later than the enabling.
    if (!IsPresent(controller) || !IsPresent(PlayerCharacter::get_Instance()))
        return;
    if (!IsPresent(rig) || !IsPresent(rig->get_Transform()))
        return;
    if (!Initialized)
        Initialize();
    const float range = controller->detailRangeA;
    bool near = false;
    // Without this test a small range would still switch: a range of 2 gives a reach of -3, whose
    // square, 9, would count as near within 3 units.
    if (range > kNearMargin)
    {
        const float reach = range - kNearMargin;
        // Squared lengths avoid a root: a range of 30 gives a reach of 25, compared as 625, and a
        // camera at exactly 25 is far.
        near = (rig->get_Transform()->get_position() - Origin).get_sqrMagnitude() < reach * reach;
    }
    if ((near ? 1 : 0) != IsNear)
        ApplyMode(near ? 1 : 0);
}
} // namespace Game
