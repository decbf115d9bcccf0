#pragma once

// TrackSign: a board with a text beside the track, a little ahead of the
// runner, for messages the downloaded configuration schedules by distance.
// The UI manager shows it and starts its placing; the sign sizes its board
// to the text, faces back along the track and stands two units above the
// chosen path point, then hides itself once passed.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class TrackSign : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TrackSign, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    // The board's x scale for a label of that x scale.
    static float BoardScale(float labelScaleX);

    void ctor() {}
    void SetText(Ref<brisol::String> text);
    Ref<brisol::IEnumerator> PlaceRoutine(Vector3 position, Vector3 direction);
    // Run when the sign leaves view: a sound, then the sign hides.
    Ref<brisol::IEnumerator> OnBecameInvisible() { return PassRoutine(); }
    Ref<brisol::IEnumerator> PassRoutine();
    // Run whenever the sign is shown again, so a language chosen meanwhile
    // reaches the label.
    void OnEnable() { ResetStyle(); }
    void ResetStyle() { StyleApplied = false; }
    void Place(Vector3 position, Vector3 direction);

    Ref<Toolkit::UIGameLabel> Label;
    bool StyleApplied = false;
    Ref<OrvexEngine::Transform> Background;

private:
    // Messages given so far, so a pass knows whether a newer one came.
    int32_t m_Messages = 0;
};
} // namespace Game
