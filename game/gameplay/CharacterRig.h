#pragma once

// CharacterRig: the component at the root of a character model (a resource
// prefab under "Characters/"). It names what the runner drives on the model:
// the renderer that carries the character's material, the rider object with
// the four part transforms that the fixed-speed sections show and turn, the
// character's two materials and its measurements that size the runner's body collider and
// ground shadow.

#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"

#include <cstdint>
#include <string>

namespace Game
{
using brisol::Ref;

class CharacterRig : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CharacterRig, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    Ref<OrvexEngine::Renderer> modelRenderer;
    Ref<OrvexEngine::GameObject> rider;
    Ref<OrvexEngine::Transform> partA;
    Ref<OrvexEngine::Transform> partB;
    Ref<OrvexEngine::Transform> partC;
    Ref<OrvexEngine::Transform> partD;
    // The character's material, and the one used at the lowest quality
    // level (either may be null: the renderer keeps what it has).
    Ref<OrvexEngine::Material> normalMaterial;
    Ref<OrvexEngine::Material> lowQualityMaterial;
    // The body collider's radius and the character's height (the collider's
    // centre stands 0.16 above it).
    float radius;
    float height;
};

// The resource path of the model of the character at `index` of the state
// registry's character list.
std::string CharacterModelPath(int32_t index);
} // namespace Game
