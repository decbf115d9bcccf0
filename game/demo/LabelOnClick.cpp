/*
 * Puts the configured text into a label when the object receives the click message, under whose
 * name Bind registers the handler.
 */
#include "game/demo/LabelOnClick.h"

#include "platform/brisol/ClassLibrary.h"
#include "toolkit/ToolkitLiterals.h"

namespace Game
{

BRISOL_REGISTER(LabelOnClick, "Bilm", "Game")
void LabelOnClick::Bind(brisol::ClassBuilder<LabelOnClick>& c)
{
    c.Field("label", &LabelOnClick::label);
    c.Field("clickedText", &LabelOnClick::clickedText);
    c.Method<&LabelOnClick::OnClick>(Toolkit::Literals::kOnClick);
}

void LabelOnClick::OnClick()
{
    // Without a label, a click does nothing.
    if (label)
        label->set_text(clickedText);
}

} // namespace Game
