#pragma once

// MaterialSet: the materials one look of a piece model is drawn with: plain
// renderers, renderers moved to the overlay layer, and one material per
// renderer group (none leaves that group as it is). The run controller
// holds a near and a far set for ordinary pieces and for two kinds of
// special ones, handed out by GetMaterialSet(kind).

#include "platform/brisol/List.h"
#include "platform/brisol/Object.h"
#include "scriptapi/Material.h"

#include <array>
#include <cstdint>

namespace Game
{
using brisol::Ref;

inline constexpr int32_t kRendererGroupCount = 5;

class MaterialSet : public brisol::Object
{
    BRISOL_CLASS(MaterialSet, brisol::Object)

public:
    void ctor();

    Ref<OrvexEngine::Material> Material;
    Ref<OrvexEngine::Material> AltMaterial;
    Ref<brisol::List<Ref<OrvexEngine::Material>>> GroupMaterials;

    // Entry i of GroupMaterials (one per group, null entries at first), or
    // null past its end.
    Ref<OrvexEngine::Material> GroupMaterial(int32_t group);
};

// The controller's sets by kind: near/far of ordinary, of marked-7 and of
// marked-11 pieces.
enum class MaterialSetKind : int32_t
{
    NearOrdinary = 0,
    FarOrdinary = 1,
    NearTrait7 = 2,
    FarTrait7 = 3,
    NearTrait11 = 4,
    FarTrait11 = 5,
};

// Texts in renderer names that sort a model's renderers.
namespace RendererMarkers
{
inline constexpr char kGroup[] = "_grp";
inline constexpr std::array<const char*, kRendererGroupCount> kGroups = {"_grpRoad", "_grpEdge", "_grpProp",
                                                                           "_grpLight", "_grpFar"};
// Moved to the overlay layer of this name.
inline constexpr char kLayer[] = "Overlay";
// Kept only on the middle tiers (3 to 5); kept everywhere else.
inline constexpr char kMiddleTiersOnly[] = "midOnly_";
inline constexpr char kNotMiddleTiers[] = "notMid_";
// Kept only on strong devices (tier 6 up): given its material once; or
// switched with the rest.
inline constexpr char kStrongFixed[] = "_hiFixed";
inline constexpr char kStrongOnly[] = "_hiOnly";
// Not moved to the overlay layer on the middle tiers.
inline constexpr char kNoMiddleMove[] = "_noMove";
// The tag of renderers no list takes.
inline constexpr char kUnlistedTag[] = "Unlisted";
} // namespace RendererMarkers

} // namespace Game
