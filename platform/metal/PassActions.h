#pragma once

// What a render pass does to its attachments on the queue thread
// (platform/metal): loads (Clear fills, DontCare poisons, Load keeps) when it
// begins, stores (DontCare poisons, MultisampleResolve averages the samples
// into the resolve texture) when it ends. Draws change no texel.

#include "platform/metal/RenderPassDescriptor.h"

namespace metalkit
{
class ValidationLog;

// Whether Metal's validation accepts the pass; reports what it refuses.
bool CheckRenderPass(ValidationLog& log, const RenderPassDescriptor& pass);

void ApplyLoadActions(const RenderPassDescriptor& pass);
void ApplyStoreActions(const RenderPassDescriptor& pass);
} // namespace metalkit
