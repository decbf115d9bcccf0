/*
 * Sizes the camera from the height of its own viewport and the transform's world scale. Start must
 * find the camera first; until one is held, Update does nothing.
 */
#include "toolkit/UIOrthoCamera.h"

#include "scriptapi/Mathf.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Screen.h"

namespace Toolkit
{

BRISOL_REGISTER(UIOrthoCamera, "Bilm", "")
void UIOrthoCamera::Bind(brisol::ClassBuilder<UIOrthoCamera>& c)
{
    c.Field("orthoCamera", &UIOrthoCamera::orthoCamera);
    c.Field("cameraTransform", &UIOrthoCamera::cameraTransform);
    c.Method<&UIOrthoCamera::Start>("Start");
    c.Method<&UIOrthoCamera::Update>("Update");
}

void UIOrthoCamera::Start()
{
    orthoCamera = get_gameObject()->GetComponent<OrvexEngine::Camera>();
    cameraTransform = get_transform();
    if (orthoCamera)
        orthoCamera->set_orthographic(true);
}

void UIOrthoCamera::Update()
{
    if (!orthoCamera)
        return;
    const OrvexEngine::Rect viewport = orthoCamera->get_rect();
    const float screenHeight = static_cast<float>(OrvexEngine::Screen::get_height());
    // The viewport's y cancels out, leaving its pixel height. At scale 1, a 1080-pixel screen and
    // viewport height 0.5 give 540 pixels and size 270, since orthographic size is half the
    // visible height.
    const float drawnHeight = (viewport.y + viewport.height) * screenHeight - viewport.y * screenHeight;
    const float size = cameraTransform->get_lossyScale().y * drawnHeight * 0.5f;
    if (!OrvexEngine::Mathf::Approximately(orthoCamera->get_orthographicSize(), size))
        orthoCamera->set_orthographicSize(size);
}

} // namespace Toolkit
