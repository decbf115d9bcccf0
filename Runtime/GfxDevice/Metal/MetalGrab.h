#pragma once

#include <memory>

namespace metalkit
{
class CommandBuffer;
class Texture;
} // namespace metalkit

// Encodes a blit of the rectangle at (x, y) of source's level 0 into the
// corner of destination's level 0, both of one pixel format. The rectangle is
// cut to the source and to the destination first, since Metal drops a copy
// that leaves either. Answers whether anything was encoded.
bool EncodeGrabBlit(metalkit::CommandBuffer& buffer, const std::shared_ptr<metalkit::Texture>& source,
                    const std::shared_ptr<metalkit::Texture>& destination, int x, int y, int width, int height);
