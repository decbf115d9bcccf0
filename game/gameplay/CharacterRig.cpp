/*
 * Registers the model component's fields by name, sets its default measurements and builds a
 * character's resource path.
 */
#include "game/gameplay/CharacterRig.h"

namespace Game
{
BRISOL_REGISTER(CharacterRig, "Bilm", "Game")
void CharacterRig::Bind(brisol::ClassBuilder<CharacterRig>& c)
{
    c.Field("modelRenderer", &CharacterRig::modelRenderer);
    c.Field("rider", &CharacterRig::rider);
    c.Field("partA", &CharacterRig::partA);
    c.Field("partB", &CharacterRig::partB);
    c.Field("partC", &CharacterRig::partC);
    c.Field("partD", &CharacterRig::partD);
    c.Field("normalMaterial", &CharacterRig::normalMaterial);
    c.Field("lowQualityMaterial", &CharacterRig::lowQualityMaterial);
    c.Field("radius", &CharacterRig::radius);
    c.Field("height", &CharacterRig::height);
}

void CharacterRig::ctor()
{
    // With these defaults the collider's centre stands at 0.6.
    radius = 0.3f;
    height = 0.44f;
}

// The index is written without padding: 12 gives Characters/Character12.
std::string CharacterModelPath(int32_t index)
{
    return "Characters/Character" + std::to_string(index);
}
} // namespace Game
