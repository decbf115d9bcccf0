#pragma once

// Where the particle renderer meets the rest of the frame: the renderer
// type's cull callback, which builds the visible systems' geometry for the
// camera, and the link through which a system reads its renderer's settings
// and hands it its bounds.

// The callback of the particle renderers' list: (renderer list, count, camera).
void PrepareVisibleParticleRenderers(void* renderers, void* count, void* camera);

void InstallParticleRendererCallbacks();
void RemoveParticleRendererCallbacks();
