/*
 * Runs a table layout in two passes over one list of children: the first measures each child into
 * a cell and grows its column and row, the second turns those sizes into local positions. Relayout
 * drives it by emptying the list, letting get_children collect it again, placing the children,
 * then correcting the panel and calling the handler. Start must have run before a layout happens;
 * an earlier request is only noted in layoutPending, which LateUpdate picks up.
 */
#include "toolkit/UITable.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Object.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"
#include "toolkit/UIMath.h"

#include <algorithm>
#include <vector>

BRISOL_REGISTER_ENUM(Toolkit::TableDirection, "Bilm", "", "UITable/Direction")
{
    c.Value("Up", Toolkit::TableDirection::Up);
    c.Value("Down", Toolkit::TableDirection::Down);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{

// A point at the origin. Columns and rows grow from it, so their bounds take in the origin too: a
// cell from 10 to 30 makes its column 0 to 30, 30 wide.
Bounds ZeroBounds()
{
    return Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
}

} // namespace

BRISOL_REGISTER_NAMED(TableLayoutHandler, "Bilm", "", "UITable/LayoutHandler")
void TableLayoutHandler::Bind(brisol::ClassBuilder<TableLayoutHandler>&) {}

BRISOL_REGISTER(UITable, "Bilm", "")
void UITable::Bind(brisol::ClassBuilder<UITable>& c)
{
    c.Field("columns", &UITable::columns);
    c.Field("direction", &UITable::direction);
    c.Field("spacing", &UITable::spacing);
    c.Field("sorted", &UITable::sorted);
    c.Field("skipInactive", &UITable::skipInactive);
    c.Field("layoutPending", &UITable::layoutPending);
    c.Field("keepInPanel", &UITable::keepInPanel);
    c.Field("layoutHandler", &UITable::layoutHandler);
    c.Field("panel", &UITable::panel);
    c.Field("draggablePanel", &UITable::draggablePanel);
    c.Field("started", &UITable::started);
    c.Field("childList", &UITable::childList);
    c.Method<&UITable::Start>("Start");
    c.Method<&UITable::LateUpdate>("LateUpdate");
}

void UITable::ctor()
{
    skipInactive = true;
    childList = brisol::New<TransformList>();
}

int32_t UITable::CompareByName(const Ref<Transform>& a, const Ref<Transform>& b)
{
    return brisol::Compare(a->get_name().Get(), b->get_name().Get());
}

// Returns the list as it stands unless it is empty, so a child added later shows up only after
// Relayout has cleared it. Callers share this one list and do not get a copy.
Ref<UITable::TransformList> UITable::get_children()
{
    if (childList->get_Count() > 0)
        return childList;
    Ref<Transform> own = get_transform();
    for (int32_t index = 0; index < own->get_childCount(); ++index)
    {
        Ref<Transform> child = own->GetChild(index);
        if (!OrvexEngine::Object::op_Implicit(child))
            continue;
        if (skipInactive && !UITools::GetActive(child->get_gameObject()))
            continue;
        childList->Add(child);
    }
    if (sorted)
        childList->Sort(&UITable::CompareByName);
    return childList;
}

void UITable::Start()
{
    started = true;
    if (keepInPanel)
    {
        // Looked up once, here. With keepInPanel off, both keep the values they already had.
        panel = UITools::FindInParents<UIPanel>(get_gameObject());
        draggablePanel = UITools::FindInParents<UIDraggablePanel>(get_gameObject());
    }
    Relayout();
}

void UITable::LateUpdate()
{
    if (!layoutPending)
        return;
    // Cleared before the layout, so a request made while it runs, for example by the handler,
    // survives until the next LateUpdate.
    layoutPending = false;
    Relayout();
}

void UITable::Relayout()
{
    if (!started)
    {
        layoutPending = true;
        return;
    }
    childList->Clear();
    if (get_children()->get_Count() > 0)
        LayOutRows();
    // A draggable panel takes precedence, and the plain panel is then left alone. This comes after
    // the rows are placed because both paths depend on the new positions.
    if (draggablePanel)
    {
        draggablePanel->RefreshBars(true);
        draggablePanel->KeepInBounds(true);
    }
    else if (panel)
    {
        Bounds bounds = UIMath::CalculateRelativeWidgetBounds(panel->get_transform(), get_transform());
        panel->KeepInsideClip(get_transform(), bounds, true);
    }
    // Runs last, so the handler finds the children in their final places. It also runs for a table
    // without children.
    if (layoutHandler)
        layoutHandler->Invoke();
}

void UITable::LayOutRows()
{
    const int32_t count = childList->get_Count();
    // No more columns than children fill: the cells follow the children,
    // whatever column count is asked for.
    const int32_t cols = columns > 0 ? std::min(columns, count) : count;
    // The last row may stay empty: 7 children in 3 columns need 7 / 3 + 1 = 3 rows, and 6 children
    // get 3 as well. Zero or negative columns mean a single row.
    const int32_t rows = columns > 0 ? count / columns + 1 : 1;
    std::vector<std::vector<Bounds>> cells(static_cast<size_t>(rows),
                                           std::vector<Bounds>(static_cast<size_t>(cols), ZeroBounds()));
    std::vector<Bounds> columnBounds(static_cast<size_t>(cols), ZeroBounds());
    std::vector<Bounds> rowBounds(static_cast<size_t>(rows), ZeroBounds());

    int32_t x = 0;
    int32_t y = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<Transform> child = childList->get_Item(index);
        Bounds b = UIMath::CalculateRelativeWidgetBounds(child);
        const Vector3 scale = child->get_localScale();
        // Starts from one scaled corner and grows to the other, which keeps min below max even
        // when a negative scale swaps the corners.
        Bounds scaled(Vector3::Scale(b.get_min(), scale), Vector3(0.0f, 0.0f, 0.0f));
        scaled.Encapsulate(Vector3::Scale(b.get_max(), scale));
        cells[y][x] = scaled;
        columnBounds[x].Encapsulate(scaled);
        rowBounds[y].Encapsulate(scaled);
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
        }
    }

    x = 0;
    y = 0;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<Transform> child = childList->get_Item(index);
        const Bounds& b = cells[y][x];
        const Bounds& column = columnBounds[x];
        const Bounds& row = rowBounds[y];
        const float rowHeight = row.get_max().y - row.get_min().y;
        const float centring = ((b.get_max().y - b.get_min().y) - rowHeight) * 0.5f;
        Vector3 p = child->get_localPosition();
        // The extents, centre and min of the cell cancel out, so every child of a column gets the
        // same x, whatever its own width.
        p.x = xOffset + b.extents.x - b.center.x + (b.get_min().x - column.get_min().x) + spacing.x;
        if (direction == TableDirection::Up)
            p.y = yOffset + b.extents.y - b.center.y + centring - spacing.y;
        else
            p.y = -yOffset - b.extents.y - b.center.y + centring - spacing.y;
        child->set_localPosition(p);
        // Spacing counts on both sides of a cell: a column 50 wide with spacing 5 moves the next
        // one by 60.
        xOffset += (column.get_max().x - column.get_min().x) + 2.0f * spacing.x;
        if (++x >= columns && columns > 0)
        {
            x = 0;
            ++y;
            xOffset = 0.0f;
            yOffset += rowHeight + 2.0f * spacing.y;
        }
    }
}

} // namespace Toolkit
