#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"

// A controller of one layer playing one state machine of one state with one
// blend tree, put together block by block from one allocator (the form an
// animator would play a single motion through): given back whole. Null does
// nothing; missing records are passed over.
namespace halvane::animation
{
struct ControllerConstant;

void DestroySingleLayerControllerConstant(ControllerConstant* constant, memory::Allocator& allocator);
} // namespace halvane::animation
