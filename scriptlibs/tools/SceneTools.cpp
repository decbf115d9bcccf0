/*
 * Moves a transform under a new parent and lines it up with that parent's origin and rotation.
 */
#include "scriptlibs/tools/SceneTools.h"

#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

namespace ScriptLibs::SceneTools
{

void AttachTo(const brisol::Ref<OrvexEngine::Transform>& transform,
              const brisol::Ref<OrvexEngine::Transform>& parent)
{
    if (!transform)
        brisol::RaiseNullReference();
    // The parent is set first because the local values below are measured against it.
    transform->set_parent(parent);
    transform->set_localPosition(OrvexEngine::Vector3::zero);
    transform->set_localRotation(OrvexEngine::Quaternion::identity);
}

} // namespace ScriptLibs::SceneTools
