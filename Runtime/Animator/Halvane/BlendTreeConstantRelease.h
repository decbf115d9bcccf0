#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/BlendTreeConstant.h"

// Giving back a blend tree constant that was put together block by block
// from one allocator (every array, data record and node in a block of its
// own). Null blocks are passed over; null does nothing.
namespace halvane::animation
{
void DestroyBlendTreeConstant(BlendTreeConstant* constant, memory::Allocator& allocator);
} // namespace halvane::animation
