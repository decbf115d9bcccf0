#pragma once

#include "Runtime/BaseClasses/Object.h"

// The common base of game objects, components and named assets.
class EditorExtension : public Object
{
    ORVEX_DECLARE_CLASS(EditorExtension, Object, ClassID::EditorExtension, false)
public:
    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
};
