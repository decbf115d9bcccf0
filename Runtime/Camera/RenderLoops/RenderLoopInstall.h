#pragma once

// Fills the camera's RenderLoopHooks with the render loops (start-up).
void InstallRenderLoopHooks();
