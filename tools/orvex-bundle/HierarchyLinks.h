#pragma once

// The links between game objects, their components and the transforms of a
// hierarchy that the player would have to repair when it loads them: a game
// object listing one component twice, a component listed by two game
// objects, a child listed twice or by two parents, and fathers that make a
// cycle (a transform its own father included). The builder refuses them
// with "file:line: text".

#include "ContentDescription.h"

void CheckHierarchyLinks(const ContentDescription& content, BuildMessages& messages);
