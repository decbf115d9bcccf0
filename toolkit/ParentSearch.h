#pragma once

// The nearest component of a type on an object or its ancestors.

#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace Toolkit
{

template <typename T>
brisol::Ref<T> FindInParents(brisol::Ref<OrvexEngine::GameObject> gameObject)
{
    if (!gameObject)
        return nullptr;
    for (brisol::Ref<OrvexEngine::Transform> at = gameObject->get_transform(); at; at = at->get_parent())
    {
        if (brisol::Ref<T> found = at->GetComponent<T>())
            return found;
    }
    return nullptr;
}

} // namespace Toolkit
