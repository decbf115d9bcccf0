/*
 * Builds the empty lists and default traits of a piece kind, and keeps its map of named variants
 * with their weights. AddVariant fills the map while the tables are built, and GetRandomVariant
 * later draws one name from it. Both rely on ctor having created the map.
 */
#include "game/track/PieceDefinition.h"

#include "platform/brisol/New.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"

namespace Game
{

BRISOL_REGISTER(PieceDefinition, "Bilm", "Game")
void PieceDefinition::Bind(brisol::ClassBuilder<PieceDefinition>& c)
{
    c.Field("Id", &PieceDefinition::Id);
    c.Field("Environment", &PieceDefinition::Environment);
    c.Field("Zone", &PieceDefinition::Zone);
    c.Field("Role", &PieceDefinition::Role);
    c.Field("TurnLeft", &PieceDefinition::TurnLeft);
    c.Field("TurnRight", &PieceDefinition::TurnRight);
    c.Field("BendLeft", &PieceDefinition::BendLeft);
    c.Field("BendRight", &PieceDefinition::BendRight);
    c.Field("Fork", &PieceDefinition::Fork);
    c.Field("BranchPieceId", &PieceDefinition::BranchPieceId);
    c.Field("SpecialBranchPieceId", &PieceDefinition::SpecialBranchPieceId);
    c.Field("RunMiddleId", &PieceDefinition::RunMiddleId);
    c.Field("RunEndId", &PieceDefinition::RunEndId);
    c.Field("RunMinCount", &PieceDefinition::RunMinCount);
    c.Field("RunMaxCount", &PieceDefinition::RunMaxCount);
    c.Field("Difficulty", &PieceDefinition::Difficulty);
    c.Field("Weight", &PieceDefinition::Weight);
    c.Field("LeadInIds", &PieceDefinition::LeadInIds);
    c.Field("FollowUpIds", &PieceDefinition::FollowUpIds);
    c.Field("Variants", &PieceDefinition::Variants);
    c.Field("LastVariantIndex", &PieceDefinition::LastVariantIndex);
}

void PieceDefinition::ctor()
{
    Traits[19] = true;
    Traits[20] = true;
    // Created per object, so that no two definitions share a list or map.
    LeadInIds = brisol::New<IdList>();
    FollowUpIds = brisol::New<IdList>();
    Variants = brisol::New<VariantMap>();
}

void PieceDefinition::AddVariant(Ref<brisol::String> name, float weight)
{
    if (Variants->ContainsKey(name))
    {
        Variants->set_Item(name, weight);
        return;
    }
    Variants->Add(name, weight);
    if (weight >= OrvexEngine::Mathf::Epsilon)
        return;
    // The new entry is already counted. Adding a third variant with weight 0 sets all three to
    // 1/3, replacing weights given earlier.
    const float even = 1.0f / static_cast<float>(Variants->get_Count());
    // The names are gathered first, so the map is not written to while it is being walked.
    std::vector<Ref<brisol::String>> names;
    Variants->ForEach([&](const Ref<brisol::String>& key, float) { names.push_back(key); });
    for (const Ref<brisol::String>& key : names)
        Variants->set_Item(key, even);
}

void PieceDefinition::AddVariant(const char* name, float weight)
{
    AddVariant(brisol::NewStringFromUTF8(name), weight);
}

int32_t PieceDefinition::GetRandomVariant(Ref<brisol::String>& name)
{
    const int32_t count = Variants->get_Count();
    // A single variant is returned without using up a random number.
    const int32_t index = count == 1 ? 0 : OrvexEngine::Random::Range(0, count);
    int32_t position = 0;
    Variants->ForEach(
        [&](const Ref<brisol::String>& key, float)
        {
            // The walk has no early exit, so the position is counted on for every entry and
            // matches the index just once.
            if (position++ == index)
                name = key;
        });
    return index;
}

} // namespace Game
