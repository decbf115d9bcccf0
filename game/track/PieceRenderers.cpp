/*
 * Sorts a piece's mesh renderers by markers in their object names and switches their materials
 * between a near and a far set. SetupRenderers must run first: it empties the lists, removes what
 * the device should not draw, files the rest and applies the far set. After that
 * UpdateMaterialsByDistance compares the camera's distance with a range and swaps sets only when
 * the answer changes. The material sets, the range and the device tier come from the run's
 * controller, and without it materials stay as they are.
 */
#include "game/gameplay/Environment.h"
#include "game/services/GameplayQueries.h"
#include "game/track/MaterialSet.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/MeshRenderer.h"

#include <string>

namespace Game
{
namespace
{
using OrvexEngine::Renderer;
namespace Markers = RendererMarkers;

std::string NameOf(const Ref<Renderer>& renderer)
{
    const Ref<brisol::String> name = renderer->get_gameObject()->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

bool Contains(const std::string& name, const char* marker)
{
    return name.find(marker) != std::string::npos;
}

bool StartsWith(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}

bool IsMiddleTier(int32_t tier)
{
    return tier >= 3 && tier <= 5;
}

// Renderers only strong devices draw, and those of the other tier band.
bool DeviceDrops(const std::string& name, int32_t tier, bool prefixed)
{
    // Tier 5 and below lose both kinds, including tier 0, which GetDeviceTier reports when there
    // is no controller.
    if (tier <= 5 && (Contains(name, Markers::kStrongFixed) || Contains(name, Markers::kStrongOnly)))
        return true;
    if (!prefixed)
        return false;
    // Each band drops the names meant for the other: tier 4 loses those starting with
    // kNotMiddleTiers, tiers 2 and 6 those starting with kMiddleTiersOnly.
    return IsMiddleTier(tier) ? StartsWith(name, Markers::kNotMiddleTiers) : StartsWith(name, Markers::kMiddleTiersOnly);
}

bool IsUnlisted(const Ref<Renderer>& renderer)
{
    const Ref<brisol::String> tag = renderer->get_gameObject()->get_tag();
    return !tag.IsNull() && tag->ToUTF8() == Markers::kUnlistedTag;
}

void ClearOrCreate(Ref<TrackPiece::RendererList>& list)
{
    if (list.IsNull())
        list = brisol::New<TrackPiece::RendererList>();
    else
        list->Clear();
}

// Destroyed renderers stay in the lists, so each entry is checked before use.
void Apply(const Ref<TrackPiece::RendererList>& list, const Ref<OrvexEngine::Material>& material)
{
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (IsPresent(list->get_Item(i)))
            list->get_Item(i)->set_sharedMaterial(material);
}

// A project without the overlay layer keeps the renderer where it is.
void MoveToOverlayLayer(const Ref<Renderer>& renderer)
{
    // A missing layer comes back as a negative number, which must not be set on an object.
    const int32_t layer = OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(Markers::kLayer));
    if (layer >= 0)
        renderer->get_gameObject()->set_layer(layer);
}

Ref<brisol::List<Ref<Renderer>>> MeshRenderersUnder(const Ref<OrvexEngine::GameObject>& root)
{
    Ref<brisol::List<Ref<OrvexEngine::MeshRenderer>>> found = brisol::New<brisol::List<Ref<OrvexEngine::MeshRenderer>>>();
    // The flag includes inactive children, so parts that are switched off for now are sorted too.
    root->get_transform()->GetComponentsInChildren<OrvexEngine::MeshRenderer>(true, found);
    // A list of mesh renderers cannot stand in for a list of the base type, so the entries are
    // copied over.
    Ref<brisol::List<Ref<Renderer>>> renderers = brisol::New<brisol::List<Ref<Renderer>>>();
    for (int32_t i = 0; i < found->get_Count(); ++i)
        renderers->Add(found->get_Item(i));
    return renderers;
}
} // namespace

// Null when there is no controller or its answer is not a MaterialSet; callers then leave the
// materials alone.
Ref<MaterialSet> TrackPiece::GetMaterialSet(MaterialSetKind kind)
{
    const Ref<OrvexEngine::MonoBehaviour> controller = RunQueries::Controller();
    if (controller.IsNull())
        return nullptr;
    const Ref<brisol::Object> set = GameplayQueries::Member(controller, "GetMaterialSet", static_cast<int32_t>(kind));
    if (set.IsNull() || !set->GetClass()->IsSubclassOf(brisol::ClassOf<MaterialSet>()))
        return nullptr;
    return Ref<MaterialSet>::FromObject(set.Get());
}

int32_t TrackPiece::GetDeviceTier()
{
    const Ref<OrvexEngine::MonoBehaviour> controller = RunQueries::Controller();
    return controller.IsNull() ? 0 : GameplayQueries::Int(controller, "GetDeviceTier");
}

MaterialSetKind TrackPiece::SetKind(bool near) const
{
    // Relies on each far kind directly following its near kind in the enum, so new kinds must be
    // added in such pairs.
    const int32_t offset = near ? 0 : 1;
    // The transition trait is tested first and wins on a piece that also has the special zone
    // trait.
    if (!Definition.IsNull() && Definition->Trait(kTraitTransition))
        return static_cast<MaterialSetKind>(static_cast<int32_t>(MaterialSetKind::NearTrait7) + offset);
    if (!Definition.IsNull() && Definition->Trait(kTraitSpecialZone))
        return static_cast<MaterialSetKind>(static_cast<int32_t>(MaterialSetKind::NearTrait11) + offset);
    return static_cast<MaterialSetKind>(static_cast<int32_t>(MaterialSetKind::NearOrdinary) + offset);
}

void TrackPiece::ClearRendererLists()
{
    ClearOrCreate(Renderers);
    ClearOrCreate(LayerRenderers);
    ClearOrCreate(FixedRenderers);
    ClearOrCreate(FixedLayerRenderers);
    // The group lists are created once and then only emptied, so the position of a list remains
    // its group number.
    if (RendererGroups.IsNull())
    {
        RendererGroups = brisol::New<brisol::List<Ref<RendererList>>>();
        for (int32_t group = 0; group < kRendererGroupCount; ++group)
            RendererGroups->Add(brisol::New<RendererList>());
    }
    else
        for (int32_t group = 0; group < RendererGroups->get_Count(); ++group)
            RendererGroups->get_Item(group)->Clear();
}

void TrackPiece::SetupRenderers()
{
    ClearRendererLists();
    const Ref<MaterialSet> farSet = GetMaterialSet(SetKind(false));
    // Set before sorting because the lists start out with the far set, which is applied once they
    // are full.
    NearMaterials = false;
    const Ref<brisol::List<Ref<Renderer>>> renderers = MeshRenderersUnder(get_gameObject());
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
        ClassifyRenderer(renderers->get_Item(i), farSet);
    ApplyMaterialSet(false);
}

void TrackPiece::ClassifyRenderer(Ref<Renderer> r, Ref<MaterialSet> farSet)
{
    if (!IsPresent(r))
        return;
    const std::string name = NameOf(r);
    const int32_t tier = GetDeviceTier();
    int32_t group = -1;
    // The lowest group wins whose marker is in the name and for which the far set has a material.
    // Without a far set no renderer is grouped, and it is filed by its other markers.
    if (Contains(name, Markers::kGroup) && !farSet.IsNull())
        for (int32_t i = 0; i < kRendererGroupCount && group < 0; ++i)
            if (!farSet->GroupMaterial(i).IsNull() && Contains(name, Markers::kGroups[static_cast<size_t>(i)]))
                group = i;
    const bool layerMarked = Contains(name, Markers::kLayer);
    // Dropped renderers leave before any list sees them. Only the renderer goes; its game object
    // stays.
    if (DeviceDrops(name, tier, layerMarked))
    {
        OrvexEngine::Object::Destroy(r);
        return;
    }
    const bool fixed = Contains(name, Markers::kStrongFixed);
    // On tier 4 a layer-marked renderer that also has kNoMiddleMove stays on its layer and is
    // filed with the ordinary ones; on tier 6 it moves.
    const bool moved = layerMarked && !(IsMiddleTier(tier) && Contains(name, Markers::kNoMiddleMove));
    if (moved)
        MoveToOverlayLayer(r);
    // Tested after the move, so an unlisted renderer can still change layer but is never given a
    // material from the sets.
    if (IsUnlisted(r))
        return;
    if (group >= 0)
        RendererGroups->get_Item(group)->Add(r);
    else if (fixed)
    {
        (moved ? FixedLayerRenderers : FixedRenderers)->Add(r);
        // Fixed renderers get their far material here, once; ApplyMaterialSet does not touch their
        // lists.
        if (!farSet.IsNull())
            r->set_sharedMaterial(moved ? farSet->AltMaterial : farSet->Material);
    }
    else
        (moved ? LayerRenderers : Renderers)->Add(r);
}

void TrackPiece::ApplyMaterialSet(bool near)
{
    const Ref<MaterialSet> set = GetMaterialSet(SetKind(near));
    if (!set.IsNull() && !Renderers.IsNull())
    {
        Apply(Renderers, set->Material);
        Apply(LayerRenderers, set->AltMaterial);
        for (int32_t group = 0; group < RendererGroups->get_Count(); ++group)
            if (!set->GroupMaterial(group).IsNull())
                Apply(RendererGroups->get_Item(group), set->GroupMaterial(group));
    }
    NearMaterials = near;
}

void TrackPiece::UpdateMaterialsByDistance()
{
    const Ref<OrvexEngine::MonoBehaviour> controller = RunQueries::Controller();
    const Ref<OrvexEngine::Transform> camera = RunQueries::CameraRigTransform();
    if (controller.IsNull() || camera.IsNull())
        return;
    // Without a runner the pieces keep the materials they have.
    RunnerState runner;
    if (!RunQueries::ReadRunnerPiece(runner))
        return;
    const int32_t tier = GameplayQueries::Int(controller, "GetDeviceTier");
    const float reach = GameplayQueries::Float(controller, "get_DetailRangeB");
    // On the middle tiers' odd levels the piece counts as a point.
    const float size = IsPresent(Layout) && tier != 3 && tier != 5 ? Layout->PathLength : 0.0f;
    // The piece under the runner is near at any camera distance.
    bool near = runner.CurrentPiece.Get() == this;
    // A longer piece switches later: with a reach of 50 and a size of 20 the camera must be within
    // 30 units, tested as 900 squared. The size check matters because a negative difference would
    // turn positive when squared: a size of 60 would pass within 10 units.
    if (!near && size < reach)
        near = (camera->get_position() - Position).get_sqrMagnitude() < (reach - size) * (reach - size);
    // Materials are assigned only on a change, so calling this often costs little while the piece
    // stays on one side of the range.
    if (near != NearMaterials)
        ApplyMaterialSet(near);
}

bool TrackPiece::AnyVisible(const Ref<RendererList>& list)
{
    if (list.IsNull())
        return false;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (IsPresent(list->get_Item(i)) && list->get_Item(i)->get_isVisible())
            return true;
    return false;
}

bool TrackPiece::IsVisible()
{
    const bool grouped = !RendererGroups.IsNull() &&
                         (AnyVisible(RendererGroups->get_Item(0)) || AnyVisible(RendererGroups->get_Item(1)));
    return AnyVisible(Renderers) || AnyVisible(LayerRenderers) || AnyVisible(FixedRenderers) ||
           AnyVisible(FixedLayerRenderers) || grouped;
}

// Works on a model instance before it belongs to a piece, as the preload methods do with pooled
// ones.
void TrackPiece::StripRenderers(Ref<OrvexEngine::GameObject> object)
{
    if (!IsPresent(object))
        return;
    const int32_t tier = GetDeviceTier();
    const Ref<brisol::List<Ref<Renderer>>> renderers = MeshRenderersUnder(object);
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
        if (DeviceDrops(NameOf(renderers->get_Item(i)), tier, true))
            OrvexEngine::Object::Destroy(renderers->get_Item(i));
}

} // namespace Game
