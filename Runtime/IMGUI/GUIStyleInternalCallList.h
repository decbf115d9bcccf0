#pragma once

// The internal calls of GUI styles and style states: X(name, native function),
// as in Runtime/Mono/InternalCallList.h; the module's list includes these.

#define ORVEX_GUI_STYLE_INTERNAL_CALLS(X)
