#pragma once

// Registers the texture classes (Texture, Texture2D, Cubemap, Texture3D) with
// their class hooks; the player calls it with its own class list.
void RegisterTextureClasses();
