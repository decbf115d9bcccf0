#pragma once

// DialogLayout: sizes a popup to its text. The background stretches and the
// text and the objects above and below it move by whole text lines.

#include "platform/brisol/List.h"
#include "scriptapi/Component.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class DialogLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DialogLayout, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    static constexpr float kMeasure = -1.0f;

    void ctor();
    // Lays out for the given number of text lines, or for the labels'
    // measured height with kMeasure.
    void Fit(float lines);

    brisol::Ref<ObjectList> UnderTextItems;
    brisol::Ref<ObjectList> TopItems;
    brisol::Ref<ObjectList> BottomItems;
    brisol::Ref<OrvexEngine::Component> PopupBackground;
    brisol::Ref<Toolkit::UITextLabel> MainLabel;
    brisol::Ref<Toolkit::UITextLabel> SecondLabel;
    float Lines = 1.0f;
};
} // namespace Game
