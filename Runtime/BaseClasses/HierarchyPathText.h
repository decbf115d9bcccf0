#pragma once

#include <string>

class Object;
class Transform;

// The names from below `stop` (excluded) down to the transform, joined with
// "/"; up to the root when `stop` is not above it. Empty for the stop itself.
std::string CalculateTransformPath(const Transform& transform, const Transform* stop);

// Root/Arm/Hand for a game object or a component; empty for any other
// object and for a game object without transform.
std::string GetHierarchyPath(const Object* object);

// Scene hierarchy path "Root/Arm/Hand", or empty, for appending to messages.
std::string GetSceneHierarchyPathText(const Object* object);

// "null", or "<name> (OrvexEngine.<class name>)"; a script component gives
// its script class name in the brackets.
std::string GetObjectDescription(const Object* object);
