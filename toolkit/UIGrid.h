#pragma once

// Places the children of its object on a grid of fixed cells, filling rows
// (or columns) and wrapping after a number per line. It lays out when it
// starts and in the LateUpdate after a request, then brings an enclosing
// draggable panel's bars up to date.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

#include <cstdint>

namespace Toolkit
{

enum class GridArrangement : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

class UIGrid : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIGrid, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void LateUpdate();
    void Relayout();
    static int32_t CompareByName(const brisol::Ref<OrvexEngine::Transform>& a,
                                 const brisol::Ref<OrvexEngine::Transform>& b);

    GridArrangement arrangement;
    int32_t perLine;
    float cellWidth;
    float cellHeight;
    bool layoutPending;
    bool sorted;
    bool skipInactive;
    bool started;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::GridArrangement)
