#pragma once

// PieceDefinition: one kind of track piece of one environment: its id, zone,
// role in runs and zone changes, turn, bend and fork flags, the trait block,
// the ids that must come before and after it, its difficulty and weight in
// the draw, and the prefab variants that can show it.

#include "game/track/PieceTraits.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"

#include <array>
#include <cstdint>

namespace Game
{
using brisol::Ref;

inline constexpr int32_t kNoPieceId = 289;

class PieceDefinition : public brisol::Object
{
    BRISOL_CLASS(PieceDefinition, brisol::Object)

public:
    using IdList = brisol::List<int32_t>;
    using VariantMap = brisol::Dictionary<Ref<brisol::String>, float>;

    void ctor();

    // Adds a variant or sets the weight of a known one. A weight below the
    // smallest positive float makes every weight 1/n, n the variant count.
    void AddVariant(Ref<brisol::String> name, float weight);
    void AddVariant(const char* name, float weight);
    // A uniformly drawn variant (the weights are not used); its position in
    // the map's order. Needs at least one variant.
    int32_t GetRandomVariant(Ref<brisol::String>& name);

    bool Trait(int32_t index) const { return Traits[static_cast<size_t>(index)]; }

    int32_t Id = kNoPieceId;
    int32_t Environment = 0;
    int32_t Zone = 0;
    int32_t Role = 8;
    bool TurnLeft = false;
    bool TurnRight = false;
    bool BendLeft = false;
    bool BendRight = false;
    bool Fork = false;
    int32_t BranchPieceId = 9;
    int32_t SpecialBranchPieceId = 69;
    // Trait0 .. Trait20; 19 (drawable) and 20 (drawable under multiplier or
    // long boost) start set.
    std::array<bool, kTraitCount> Traits{};
    int32_t RunMiddleId = kNoPieceId;
    int32_t RunEndId = kNoPieceId;
    int32_t RunMinCount = 1;
    int32_t RunMaxCount = 1;
    int32_t Difficulty = 0;
    float Weight = 1.0f;
    Ref<IdList> LeadInIds;
    Ref<IdList> FollowUpIds;
    Ref<VariantMap> Variants;
    int32_t LastVariantIndex = 0;
};

} // namespace Game
