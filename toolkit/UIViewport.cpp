/*
 * Each frame projects two markers through markerCamera and turns their screen positions into the
 * viewport rectangle and orthographic size of the camera on this object. Start finds both cameras,
 * and Update does nothing while a marker or camera is absent.
 */
#include "toolkit/UIViewport.h"

#include "scriptapi/Rect.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Vector3.h"

namespace Toolkit
{

BRISOL_REGISTER(UIViewport, "Bilm", "")
void UIViewport::Bind(brisol::ClassBuilder<UIViewport>& c)
{
    c.Field("markerCamera", &UIViewport::markerCamera);
    c.Field("topLeftMarker", &UIViewport::topLeftMarker);
    c.Field("bottomRightMarker", &UIViewport::bottomRightMarker);
    c.Field("fullViewSize", &UIViewport::fullViewSize);
    c.Field("viewportCamera", &UIViewport::viewportCamera);
    c.Method<&UIViewport::Start>("Start");
    c.Method<&UIViewport::Update>("Update");
}

void UIViewport::ctor()
{
    fullViewSize = 1.0f;
}

void UIViewport::Start()
{
    viewportCamera = get_gameObject()->GetComponent<OrvexEngine::Camera>();
    if (!markerCamera)
        markerCamera = OrvexEngine::Camera::get_main();
}

void UIViewport::Update()
{
    if (!topLeftMarker || !bottomRightMarker || !markerCamera || !viewportCamera)
        return;
    const OrvexEngine::Vector3 topLeft = markerCamera->WorldToScreenPoint(topLeftMarker->get_position());
    const OrvexEngine::Vector3 bottomRight = markerCamera->WorldToScreenPoint(bottomRightMarker->get_position());
    const float width = static_cast<float>(OrvexEngine::Screen::get_width());
    const float height = static_cast<float>(OrvexEngine::Screen::get_height());
    // Pixels become fractions of the screen, with y counted from the bottom. On a 1000 by 500
    // screen, corners (200, 400) and (700, 100) give x 0.2, y 0.2, width 0.5 and height 0.6.
    const OrvexEngine::Rect viewport(topLeft.x / width, bottomRight.y / height, (bottomRight.x - topLeft.x) / width,
                                     (topLeft.y - bottomRight.y) / height);
    if (viewportCamera->get_rect() != viewport)
        viewportCamera->set_rect(viewport);
    // Scaling by the height fraction keeps content the same size on screen as the viewport grows
    // or shrinks.
    const float size = fullViewSize * viewport.height;
    if (viewportCamera->get_orthographicSize() != size)
        viewportCamera->set_orthographicSize(size);
}

} // namespace Toolkit
