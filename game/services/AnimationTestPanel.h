#pragma once

// AnimationTestPanel: a developer's column of three buttons over the
// object's Animation: play the clip, stop, and show the clip's first frame.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class AnimationTestPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AnimationTestPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kColumnWidth = 200.0f;
    static constexpr float kButtonHeight = 40.0f;

    void ctor();
    void OnGUI();

    void PlayClip();
    void StopClip();
    // Plays the clip and samples its start, so the object holds the first
    // frame without running on.
    void ShowFirstFrame();

    brisol::Ref<brisol::String> clipName;
};
} // namespace Game
