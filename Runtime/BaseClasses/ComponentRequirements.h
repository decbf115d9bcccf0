#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Which components a component needs on its game object, which it cannot
// live with, and which may be there more than once. The tables are built from
// fixed rows on the first query, once the class registry is complete: a row
// for a class applies to every class registered as derived from it.

// Required classes, in the order they are added; empty for most classes.
const dynamic_array<int32_t>& GetRequiredComponents(int32_t classID);
// Classes that may not share a game object with the class.
const dynamic_array<int32_t>& GetConflictingComponents(int32_t classID);
// Exact ids only: a subclass of a listed class is not allowed twice.
bool DoesComponentAllowMultipleInclusion(int32_t classID);

// Frees the tables; the next query builds them again from the registry as it
// is then (engine cleanup, and tests that register classes of their own).
void CleanupComponentRequirementTables();
