#pragma once

class RenderingCommandBuffer;
struct GlobalShaderState;

// Runs the buffer's records in stream order against the device. It leaves
// the device's matrices, its render targets (when a command changed them) and
// the sampling of the shadow map it touched as it found them, and the pass
// context's full-stencil flag too. A record that is no command, or that runs
// past the end of the stream, is reported and ends the run.
void ExecuteRenderingCommandBuffer(RenderingCommandBuffer& buffer, GlobalShaderState& context);

// Makes RenderingCommandBuffer::Execute run buffers through the function above,
// and the render loops run a camera's buffers at its events.
void InstallCommandBufferExecution();
