/*
 * Builds a layout state whose stack already holds the root, so that the first group opened has a
 * parent to go back to when it ends.
 */
#include "scriptapi/GUILayoutTree.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUILayoutTree, "OrvexEngine", "OrvexEngine")
void GUILayoutTree::Bind(brisol::ClassBuilder<GUILayoutTree>& c)
{
    c.Field("topBlock", &GUILayoutTree::topBlock);
    c.Field("openBlocks", &GUILayoutTree::openBlocks);
    c.Field("windowsBlock", &GUILayoutTree::windowsBlock);
}

void GUILayoutTree::ctor()
{
    topBlock = brisol::New<GUILayoutBlock>();
    windowsBlock = brisol::New<GUILayoutBlock>();
    openBlocks = brisol::New<LayoutStack>();
    openBlocks->Push(topBlock);
}

} // namespace OrvexEngine
