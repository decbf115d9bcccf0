#pragma once

// Fills an engine object from its description through the class's own
// routines: the object writes its current (reset) data, the data is taken
// apart by the type tree the class generates, the described fields are set by
// name, and the object reads the changed data back through the safe read.

#include "ContentDescription.h"
#include "FieldAssignment.h"

#include <vector>

class Object;

// Reports every field that names nothing, or whose value does not fit,
// against the setting's place. A script component's fields exist once its
// script is set, so the passes repeat until the class's tree stops changing.
void FillObject(Object& object, const SourcePlace& place, const std::vector<FieldSetting>& fields,
                const ReferenceResolver& resolve, BuildMessages& messages);
