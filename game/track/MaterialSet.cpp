/*
 * Fills a material set with one empty entry per renderer group and reads those entries by group
 * number with a range check.
 */
#include "game/track/MaterialSet.h"

namespace Game
{

void MaterialSet::ctor()
{
    GroupMaterials = brisol::New<brisol::List<Ref<OrvexEngine::Material>>>();
    for (int32_t group = 0; group < kRendererGroupCount; ++group)
        GroupMaterials->Add(nullptr);
}

Ref<OrvexEngine::Material> MaterialSet::GroupMaterial(int32_t group)
{
    // A missing list or a negative index also yields null, which callers read as leaving the group
    // unchanged.
    if (GroupMaterials.IsNull() || group < 0 || group >= GroupMaterials->get_Count())
        return nullptr;
    return GroupMaterials->get_Item(group);
}

BRISOL_REGISTER(MaterialSet, "Bilm", "Game")
void MaterialSet::Bind(brisol::ClassBuilder<MaterialSet>& c)
{
    c.Field("Material", &MaterialSet::Material);
    c.Field("AltMaterial", &MaterialSet::AltMaterial);
    c.Field("GroupMaterials", &MaterialSet::GroupMaterials);
}

} // namespace Game
