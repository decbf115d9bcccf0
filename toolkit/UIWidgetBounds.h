#pragma once

// Bounds of the active widgets below a transform (its own object included):
// the corners of every widget's rectangle taken into world space, or into
// another transform's local space. Without widgets they are zero-sized, at
// the transform's world position or at the origin of the other space.

#include "scriptapi/Bounds.h"
#include "scriptapi/Transform.h"

namespace Toolkit
{

struct UIWidgetBounds
{
    static OrvexEngine::Bounds World(const brisol::Ref<OrvexEngine::Transform>& transform);
    static OrvexEngine::Bounds Relative(const brisol::Ref<OrvexEngine::Transform>& root,
                                        const brisol::Ref<OrvexEngine::Transform>& child);
    static OrvexEngine::Bounds Relative(const brisol::Ref<OrvexEngine::Transform>& transform)
    {
        return Relative(transform, transform);
    }
};

} // namespace Toolkit
