#pragma once

// Walks over an object's descendants, their path kept in a stack of their own
// rather than the call stack, so any depth fits.

#include "scriptapi/GameObject.h"

#include <vector>

namespace Tween
{

// The object, then every descendant, each before its children, children in
// transform order.
std::vector<brisol::Ref<OrvexEngine::GameObject>> ObjectAndDescendants(const brisol::Ref<OrvexEngine::GameObject>& root);

// Every descendant, each after its own children, children in transform
// order; the object itself is not included.
std::vector<brisol::Ref<OrvexEngine::GameObject>> DescendantsChildrenFirst(
    const brisol::Ref<OrvexEngine::GameObject>& root);

} // namespace Tween
