#pragma once

// HudFadeRegistry: HUD objects that step aside while a power-up notice
// flies over them. Each registers its own object while it lives; hide
// requests nest, the first fading every registered object out and the last
// one's end fading them back in.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class HudFadeRegistry : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HudFadeRegistry, OrvexEngine::MonoBehaviour)

public:
    using Members = brisol::List<brisol::Ref<HudFadeRegistry>>;
    static constexpr float kFadeSeconds = 0.15f;

    void ctor() {}
    void Awake();
    void OnDestroy();

    static void BeginHideAll();
    static void EndHideAll();
    // Every member opaque at once and no request pending.
    static void ResetAll();
    static int32_t get_ActiveCount() { return *activeCount; }

    static inline brisol::ClassStatic<brisol::Ref<Members>> members{
        +[] { return brisol::New<Members>(); }};
    static inline brisol::ClassStatic<int32_t> activeCount{0};

private:
    static void FadeAll(float seconds, float alpha);
};
} // namespace Game
