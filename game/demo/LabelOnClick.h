#pragma once

// A script component for a button: a click on its object shows
// `clickedText` in `label`.

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{

class LabelOnClick : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LabelOnClick, OrvexEngine::MonoBehaviour)

public:
    void OnClick();

    brisol::Ref<Toolkit::UITextLabel> label;
    brisol::Ref<brisol::String> clickedText;
};

} // namespace Game
