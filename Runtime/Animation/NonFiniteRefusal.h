#pragma once

// A state time or speed that is not finite never settles (its sweep of the
// clip's events would fire them every frame): setters refuse it. True when
// `value` is refused; the warning names the property and where it was set
// ("in AnimationState::SetTime", "from script").
bool RefuseNonFinite(double value, const char* property, const char* where);
