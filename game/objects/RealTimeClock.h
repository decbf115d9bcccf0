#pragma once

// RealTimeClock: time that runs on while the game is paused (time scale 0).
// One clock object, made on first use, stamps the unscaled clock once per
// frame after every other component's update; callers read the real time
// since the last stamp during their own updates, or wait real seconds.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class RealTimeClock : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RealTimeClock, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kObjectName = "RealTimeClock";

    void ctor() {}
    // The clock, made again when it is absent or was destroyed.
    static brisol::Ref<RealTimeClock> get_Instance();
    static void Create();
    // Real seconds since the last stamp; the stamp itself is left alone.
    static float GetDeltaTime();
    // Ends on the first frame at least `seconds` of real time after its
    // first step.
    static brisol::Ref<brisol::IEnumerator> WaitRealSeconds(float seconds);

    // A late update: every caller's update of the frame has read the delta.
    void LateUpdate() { StampFrame(); }
    void StampFrame();
};
} // namespace Game
