#pragma once

// The popups' shared text handling: a child's localised label takes a new
// key and shows its text at once; a child's script behaviour is switched.

#include "platform/brisol/String.h"
#include "scriptapi/Component.h"

namespace Game::PopupTexts
{
// The localisation link of the component's game object takes the key (its
// number format cleared) and localises now; a child without one is skipped.
void SetKey(const brisol::Ref<OrvexEngine::Component>& child, const brisol::Ref<brisol::String>& key);
// Switches the label component of the child's game object on or off.
void SetLabelEnabled(const brisol::Ref<OrvexEngine::Component>& child, bool enabled);
// Switches the first script behaviour of the child's game object.
void SetBehaviourEnabled(const brisol::Ref<OrvexEngine::Component>& child, bool enabled);
} // namespace Game::PopupTexts
