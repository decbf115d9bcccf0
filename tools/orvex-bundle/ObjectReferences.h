#pragma once

// What built objects refer to, found through each class's reference walk.

#include <cstdint>
#include <functional>
#include <vector>

class Object;

// The instance ids the object's references hold, in the order its routine
// visits them, without the null ones.
std::vector<int32_t> CollectReferences(Object& object);

// Every object reachable from the starts through references (the starts
// left out unless reached again), in the order first reached. `lookup` gives
// the built object of an id, null for ids the build does not hold. The walk
// keeps a work list, so long chains cost no stack.
std::vector<int32_t> CollectReachable(const std::vector<int32_t>& starts,
                                      const std::function<Object*(int32_t)>& lookup);
