#pragma once

// The engine's light falloff over x, the squared distance divided by the
// squared range: 1 / (1 + 25x), faded linearly to 0 between x = 0.64 and 1,
// and 0 beyond. The built-in attenuation texture samples it; lighting and the
// realtime GI evaluate it directly.
float LightAttenuationFalloff(float x);
