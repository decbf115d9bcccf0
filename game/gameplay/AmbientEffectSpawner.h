#pragma once

// AmbientEffectSpawner: now and then one of the scene's effects shows 50
// units ahead of the runner, at a random height and side, plays its
// particles and goes back to its parking place after a random wait; none
// show while the runner is in a zone.

#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class AmbientEffectSpawner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AmbientEffectSpawner, OrvexEngine::MonoBehaviour)

public:
    using EffectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Update();
    brisol::Ref<brisol::IEnumerator> SpawnRoutine();

    float minWait = 0.0f;
    float maxWait = 0.0f;
    float minHeight = 5.0f;
    float maxHeight = 12.0f;
    float minSide = -10.0f;
    float maxSide = 10.0f;
    float height = 0.0f;
    float side = 0.0f;
    bool ready = true;
    OrvexEngine::Vector3 parkPosition;
    brisol::Ref<EffectList> effects;
};
} // namespace Game
