/*
 * Walks the children of its object and gives each a cell by setting its local position, counting x
 * along a line and y across lines. Start and LateUpdate both end in Relayout, which does the work
 * at once when started and otherwise only leaves a request in layoutPending. Cells run right and
 * down from the grid's origin, since y is negated.
 */
#include "toolkit/UIGrid.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Object.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <vector>

BRISOL_REGISTER_ENUM(Toolkit::GridArrangement, "Bilm", "", "UIGrid/Arrangement")
{
    c.Value("Horizontal", Toolkit::GridArrangement::Horizontal);
    c.Value("Vertical", Toolkit::GridArrangement::Vertical);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

BRISOL_REGISTER(UIGrid, "Bilm", "")
void UIGrid::Bind(brisol::ClassBuilder<UIGrid>& c)
{
    c.Field("arrangement", &UIGrid::arrangement);
    c.Field("perLine", &UIGrid::perLine);
    c.Field("cellWidth", &UIGrid::cellWidth);
    c.Field("cellHeight", &UIGrid::cellHeight);
    c.Field("layoutPending", &UIGrid::layoutPending);
    c.Field("sorted", &UIGrid::sorted);
    c.Field("skipInactive", &UIGrid::skipInactive);
    c.Field("started", &UIGrid::started);
    c.Method<&UIGrid::Start>("Start");
    c.Method<&UIGrid::LateUpdate>("LateUpdate");
}

void UIGrid::ctor()
{
    cellWidth = 200.0f;
    cellHeight = 200.0f;
    skipInactive = true;
}

int32_t UIGrid::CompareByName(const Ref<Transform>& a, const Ref<Transform>& b)
{
    return brisol::Compare(a->get_name().Get(), b->get_name().Get());
}

void UIGrid::Start()
{
    started = true;
    Relayout();
}

void UIGrid::LateUpdate()
{
    if (!layoutPending)
        return;
    // Cleared before the call because Relayout sets it again if Start has not run yet.
    layoutPending = false;
    Relayout();
}

void UIGrid::Relayout()
{
    if (!started)
    {
        layoutPending = true;
        return;
    }
    Ref<Transform> own = get_transform();
    int32_t x = 0;
    int32_t y = 0;
    auto place = [&](const Ref<Transform>& child)
    {
        // A skipped child takes no cell, so the next one closes the gap.
        if (skipInactive && !UITools::GetActive(child->get_gameObject()))
            return;
        // The child's own depth is kept; only x and y belong to the grid.
        const float z = child->get_localPosition().z;
        if (arrangement == GridArrangement::Horizontal)
            child->set_localPosition(Vector3(cellWidth * x, -cellHeight * y, z));
        else
            child->set_localPosition(Vector3(cellWidth * y, -cellHeight * x, z));
        // With perLine 3 the fourth child gets x 0, y 1. A perLine of 0 or less never wraps and
        // gives a single line.
        if (++x >= perLine && perLine > 0)
        {
            x = 0;
            ++y;
        }
    };
    if (sorted)
    {
        std::vector<Ref<Transform>> children;
        for (int32_t index = 0; index < own->get_childCount(); ++index)
        {
            Ref<Transform> child = own->GetChild(index);
            if (OrvexEngine::Object::op_Implicit(child))
                children.push_back(child);
        }
        // Sorts a separate list by name, so the order of the children in the hierarchy stays as it
        // is.
        std::sort(children.begin(), children.end(),
                  [](const Ref<Transform>& a, const Ref<Transform>& b) { return CompareByName(a, b) < 0; });
        for (const Ref<Transform>& child : children)
            place(child);
    }
    else
    {
        for (int32_t index = 0; index < own->get_childCount(); ++index)
            place(own->GetChild(index));
    }
    // Comes after the last child is placed, so that the bars are refreshed from the new positions.
    if (Ref<UIDraggablePanel> draggable = UITools::FindInParents<UIDraggablePanel>(get_gameObject()))
        draggable->RefreshBars(true);
}

} // namespace Toolkit
