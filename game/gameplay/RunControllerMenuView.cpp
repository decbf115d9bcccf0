/*
 * Puts the camera rig into its resting state for the menus, with its camera on, the rig itself
 * disabled and its offsets cleared. The chaser is prepared first, so that happens even in a scene
 * without a rig.
 */
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"

namespace Game
{
void GameController::ResetCameraToMenu()
{
    const brisol::Ref<CameraRig> rig = CameraRig::get_Instance();
    if (const brisol::Ref<Chaser> chaser = Chaser::get_Instance(); !chaser.IsNull())
        chaser->Prepare();
    if (!OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(rig.Get())))
        return;
    if (const brisol::Ref<OrvexEngine::Camera> camera = rig->GetComponent<OrvexEngine::Camera>())
        camera->set_enabled(true);
    rig->set_enabled(false);
    // The intro ends at its last pose, as the menus expect to find it.
    rig->StopAnimation();
    const brisol::Ref<OrvexEngine::Transform> transform = rig->get_transform();
    // Only the rig's own offset and its parent's rotation are cleared. The grandparent, whose
    // animation plays the fly-in, keeps its pose.
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(OrvexEngine::Quaternion::identity);
    if (const brisol::Ref<OrvexEngine::Transform> parent = transform->get_parent())
        parent->set_localRotation(OrvexEngine::Quaternion::identity);
}
} // namespace Game
