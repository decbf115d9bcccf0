#pragma once

// The classes of the text library, registered after the physics library's,
// before start-up builds the derivation table.
#define ORVEX_REGISTERED_TEXT_CLASSES(X) X(Font) X(GUIText)

void RegisterTextClasses();
