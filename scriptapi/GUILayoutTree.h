#pragma once

// OrvexEngine.GUILayoutTree: the layout state of one GUI owner or one
// window: its root, the groups opened and not yet ended, and the block that
// collects its free-standing areas (never measured or placed itself).

#include "scriptapi/GUILayoutBlock.h"
#include "scriptapi/LayoutStack.h"

namespace OrvexEngine
{

class GUILayoutTree : public brisol::Object
{
    BRISOL_CLASS(GUILayoutTree, brisol::Object)

public:
    // A new root, pushed on a new stack, and a new free-block collector.
    void ctor();

    // In a stored tree the root; in the working tree the innermost open block.
    brisol::Ref<GUILayoutBlock> topBlock;
    brisol::Ref<LayoutStack> openBlocks;
    brisol::Ref<GUILayoutBlock> windowsBlock;
};

} // namespace OrvexEngine
