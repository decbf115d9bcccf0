#pragma once

// The links between game objects, their components and the transforms of a
// hierarchy that the player would have to repair when it loads them: a game
// object listing one component twice, a component listed by two game
// objects or by one it does not name (or naming one that does not list it),
// a child listed twice, by two parents or by one it does not name as its
// father, and fathers that make a cycle (a transform its own father
// included). The builder refuses them
// with "file:line: text".

#include "ContentDescription.h"

void CheckHierarchyLinks(const ContentDescription& content, BuildMessages& messages);
