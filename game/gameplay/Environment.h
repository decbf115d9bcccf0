#pragma once

// The environments of the world as the track sees them: an environment's
// settings (index, name, zone distances, transition section lengths), the
// manager holding every environment and the current one, and the
// controller of the switch to another environment.

#include "game/data/GameLogger.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

#include <array>

namespace Game
{

class EnvironmentDefinition : public brisol::Object
{
    BRISOL_CLASS(EnvironmentDefinition, brisol::Object)

public:
    void ctor();

    int32_t Index = -1;
    Ref<brisol::String> Name;
    float MainZoneMinDistance = 200.0f;
    float MainZoneMaxDistance = 350.0f;
    float Zone1MinDistance = 250.0f;
    float Zone1MaxDistance = 350.0f;
    float Zone2MinDistance = 120.0f;
    float Zone2MaxDistance = 220.0f;
    float Zone9MinDistance = 10000.0f;
    // Transition section lengths towards target environments 1, 2 and 3.
    std::array<float, 3> SectionLengths{1000.0f, 1000.0f, 1000.0f};
};

class EnvironmentManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentManager, OrvexEngine::MonoBehaviour)

public:
    using EnvironmentMap = brisol::Dictionary<int32_t, Ref<EnvironmentDefinition>>;

    void ctor();
    void Awake();
    // The live manager, null when absent.
    static Ref<EnvironmentManager> Instance();
    static void SetInstance(Ref<EnvironmentManager> manager);
    int32_t GetEnvironmentCount() { return Environments->get_Count(); }

    Ref<EnvironmentDefinition> CurrentEnvironment;
    Ref<EnvironmentMap> Environments;
};

class EnvironmentTransition : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentTransition, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    static Ref<EnvironmentTransition> Instance();
    static void SetInstance(Ref<EnvironmentTransition> transition);
    // True when no controller exists or its commit flag is clear.
    static bool IsOpen();
    // 0 under the runner's distance multiplier; for a carried value of 1 to
    // 3 on the runner's piece, the current environment's section towards
    // it; otherwise 800.
    static float GetSectionLength();

    bool IsActive = false;
    bool Committed = false;
};

// The engine-object presence test: null or destroyed counts as absent.
template <typename T>
bool IsPresent(const Ref<T>& object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(object.Get()));
}

} // namespace Game
