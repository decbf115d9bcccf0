/*
 * Picks a child to centre and hands the movement to a SpringPanel. Recenter does the work, both on
 * enabling and, through the handler it puts on the draggable panel, after a drag. It compares
 * positions in world space, then turns the winner's distance from the centre into a panel-space
 * offset for the spring.
 */
#include "toolkit/UICenterOnChild.h"

#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/Debug.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

#include <string>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{

constexpr float kCenteringStrength = 8.0f;

} // namespace

BRISOL_REGISTER(UICenterOnChild, "Bilm", "")
void UICenterOnChild::Bind(brisol::ClassBuilder<UICenterOnChild>& c)
{
    c.Field("draggablePanel", &UICenterOnChild::draggablePanel);
    c.Field("centeredObject", &UICenterOnChild::centeredObject);
    c.Method<&UICenterOnChild::OnEnable>("OnEnable");
    c.Method<&UICenterOnChild::OnDragFinished>("OnDragFinished");
    c.Method<&UICenterOnChild::Recenter>("Recenter");
}

void UICenterOnChild::OnEnable()
{
    Recenter();
}

void UICenterOnChild::OnDragFinished()
{
    // The panel keeps its handler while this component is disabled, so the check is made here.
    if (get_enabled())
        Recenter();
}

void UICenterOnChild::Recenter()
{
    // The handler is installed only when the panel is looked up here; later calls reuse both.
    if (!draggablePanel)
    {
        draggablePanel = UITools::FindInParents<UIDraggablePanel>(get_gameObject());
        if (!draggablePanel)
        {
            const std::string warning = std::string("UICenterOnChild") +
                                        Literals::kCenterOnChildMessageMiddle + "UIDraggablePanel" +
                                        Literals::kCenterOnChildMessageEnd;
            OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(warning.c_str()),
                                           Ref<UICenterOnChild>(this));
            set_enabled(false);
            return;
        }
        draggablePanel->dragFinishedHandler = brisol::MakeClosure<DragFinishedHandler>(
            [](Ref<UICenterOnChild> self) { self->OnDragFinished(); }, Ref<UICenterOnChild>(this));
    }
    Ref<UIPanel> panel = draggablePanel->get_panel();
    if (!panel)
        return;
    Ref<Transform> panelTransform = panel->get_transform();
    const OrvexEngine::Vector4 clip = panel->get_clipArea();
    // Going through the parent makes this a world position; without a parent it already is one.
    Vector3 centre = panelTransform->get_localPosition() + Vector3(clip.x, clip.y, 0.0f);
    if (Ref<Transform> parent = panelTransform->get_parent())
        centre = parent->TransformPoint(centre);
    // Momentum must be read before the next line clears it. With a gain of 35 the factor is 3.5,
    // so a momentum of 2 along x moves the aim 7 units towards lower x.
    const Vector3 aim = centre - draggablePanel->get_momentum() * (draggablePanel->momentumGain * 0.1f);
    draggablePanel->set_momentum(Vector3(0.0f, 0.0f, 0.0f));

    Ref<Transform> own = get_transform();
    Ref<Transform> winner;
    float nearest = 0.0f;
    for (int32_t index = 0; index < own->get_childCount(); ++index)
    {
        Ref<Transform> child = own->GetChild(index);
        const float distance = Vector3::SqrMagnitude(child->get_position() - aim);
        // The strict comparison keeps the earlier child on a tie.
        if (!winner || distance < nearest)
        {
            winner = child;
            nearest = distance;
        }
    }
    if (!winner)
    {
        centeredObject = nullptr;
        return;
    }
    centeredObject = winner->get_gameObject();
    Vector3 offset = panelTransform->InverseTransformPoint(winner->get_position()) -
                     panelTransform->InverseTransformPoint(centre);
    // A child 120 to the right of the centre sends the panel 120 to the left; an axis whose scale
    // is zero stays where it is.
    const Vector3 scale = draggablePanel->scale;
    if (scale.x == 0.0f)
        offset.x = 0.0f;
    if (scale.y == 0.0f)
        offset.y = 0.0f;
    if (scale.z == 0.0f)
        offset.z = 0.0f;
    SpringPanel::Begin(panel->get_gameObject(), panelTransform->get_localPosition() - offset,
                       kCenteringStrength);
}

} // namespace Toolkit
