/*
 * Sets the field of view of the camera on its own object from the screen height, anew each frame.
 */
#include "game/gameplay/CameraFovByScreen.h"

#include "scriptapi/Screen.h"

namespace Game
{
BRISOL_REGISTER(CameraFovByScreen, "Bilm", "Game")
void CameraFovByScreen::Bind(brisol::ClassBuilder<CameraFovByScreen>& c)
{
    c.Field("normalFov", &CameraFovByScreen::normalFov);
    c.Field("tallScreenFov", &CameraFovByScreen::tallScreenFov);
    c.Field("apply", &CameraFovByScreen::apply);
    c.Field("camera", &CameraFovByScreen::camera);
}

void CameraFovByScreen::ctor()
{
    normalFov = 75.0f;
    tallScreenFov = 86.0f;
    apply = true;
}

void CameraFovByScreen::Awake()
{
    camera = GetComponent<OrvexEngine::Camera>();
}

void CameraFovByScreen::Update()
{
    if (!apply || !camera)
        return;
    // Only a height of exactly 1136 counts as tall: with the defaults 1136 gives 86 degrees, 1135
    // or 2208 gives 75.
    camera->set_fieldOfView(OrvexEngine::Screen::get_height() == kTallScreenHeight ? tallScreenFov
                                                                                   : normalFov);
}
} // namespace Game
