#pragma once

// PrefabAttach: at start puts a copy of one fixed prefab under its object,
// at the object's origin and scale, so many scene objects share one
// attachment kept in one place.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class PrefabAttach : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PrefabAttach, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kPrefabPath[] = "props/Attachment";

    void ctor() {}
    void Start();
};
} // namespace Game
