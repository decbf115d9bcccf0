#pragma once

// Places the children of its object in rows and columns sized by the
// widgets each child holds: every column as wide as its widest cell, every
// child centred in its row's height. It lays out when it starts and in the
// LateUpdate after a request, then keeps an enclosing (draggable) panel's
// content inside its clip area.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIPanel.h"

#include <cstdint>

namespace Toolkit
{

class UIDraggablePanel;

enum class TableDirection : int32_t
{
    Up = 0,
    Down = 1,
};

class TableLayoutHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(TableLayoutHandler, brisol::MulticastDelegate)
};

class UITable : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UITable, OrvexEngine::MonoBehaviour)

public:
    using TransformList = brisol::List<brisol::Ref<OrvexEngine::Transform>>;

    void ctor();
    void Start();
    void LateUpdate();
    void Relayout();
    brisol::Ref<TransformList> get_children();
    static int32_t CompareByName(const brisol::Ref<OrvexEngine::Transform>& a,
                                 const brisol::Ref<OrvexEngine::Transform>& b);

    int32_t columns;
    TableDirection direction;
    OrvexEngine::Vector2 spacing;
    bool sorted;
    bool skipInactive;
    bool layoutPending;
    bool keepInPanel;
    brisol::Ref<TableLayoutHandler> layoutHandler;
    brisol::Ref<UIPanel> panel;
    brisol::Ref<UIDraggablePanel> draggablePanel;
    bool started;
    brisol::Ref<TransformList> childList;

private:
    void LayOutRows();
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::TableDirection)
