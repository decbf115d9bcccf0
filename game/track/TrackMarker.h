#pragma once

// TrackMarker: inside the environment-switch fork's model, chooses at each
// set-up which environment the fork offers and which exit leads there
// (true: the main exit), shows the sign naming the current and the target
// environment and turns the direction sign to the chosen side. A target is
// not offered twice in a row while another one is left.

#include "game/data/GameLogger.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

namespace Game
{

class TrackMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackMarker, OrvexEngine::MonoBehaviour)

public:
    static GameLogger& Logger();
    static int32_t GetLastTarget();
    static void SetLastTarget(int32_t target);

    void Awake();
    void Setup();
    void RerollSide();
    void ChooseTarget();
    void Apply();
    bool HasParent();

    bool get_Flag() const { return Flag; }
    void set_Flag(bool value) { Flag = value; }
    int32_t get_TargetEnvironment() const { return TargetEnvironment; }
    void set_TargetEnvironment(int32_t value) { TargetEnvironment = value; }

    bool Flag = false;
    int32_t TargetEnvironment = 0;
};

// The first descendant of root (depth first, root excluded) with that name.
Ref<OrvexEngine::Transform> FindChildRecursive(const Ref<OrvexEngine::Transform>& root,
                                               const std::string& name);

} // namespace Game
