#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Textures/RenderTexture.h"

void Camera::RenderImageFilters(RenderTexture* target, bool opaqueStage)
{
    const bool hasFilters =
        !m_ImageFilters.GetOpaqueFilters().empty() || !m_ImageFilters.GetFinalFilters().empty();
    // A camera that drew straight into its own target has no image in the
    // chain yet: the stage's source is grabbed from what it drew.
    const bool direct = hasFilters && m_RendersDirectly;
    const bool intermediate = m_RendersIntoIntermediate;
    if (direct)
    {
        RenderTexture* source = nullptr;
        if (!opaqueStage)
            source = m_ImageFilters.GetTargetTexture(intermediate, 1);
        else if (!m_ImageFilters.GetOpaqueFilters().empty())
            source = m_ImageFilters.GetFirstTarget();
        if (source != nullptr)
        {
            const RectInt rect = RectfToRectInt(GetPixelRect());
            source->GrabPixels(rect.x, rect.y, rect.width, rect.height);
            source->SetVerticalTexelSizeSign(true);
        }
    }
    m_ImageFilters.DoRender(target, intermediate,
                            opaqueStage ? kImageFilterStageAfterOpaque : kImageFilterStageFinal, direct,
                            m_UsesHDR);
    if (opaqueStage && !direct)
    {
        // The transparent objects draw over the opaque filters' image; with
        // no chain target they draw into the camera's own target.
        RenderTexture* next = m_ImageFilters.GetTargetTexture(intermediate, 0);
        m_CurrentTargetTexture = next != nullptr ? next : FindTargetTexture();
    }
}
