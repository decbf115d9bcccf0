/*
 * Registers the layout's script classes in a single call, with GUILayoutItem ahead of
 * GUILayoutBlock, which derives from it. The call names the classes as template arguments, so each
 * needs its header included above.
 */
#include "scriptapi/IMGUIScriptClasses.h"

#include "scriptapi/GUILayout.h"
#include "scriptapi/GUILayoutParam.h"
#include "scriptapi/GUILayoutTree.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUILayoutWindowAdapter.h"
#include "scriptapi/GUIScrollAreaState.h"
#include "scriptapi/GUIScrollBlock.h"
#include "scriptapi/GUIWordWrapEntry.h"

#include "platform/brisol/ClassLibrary.h"

namespace OrvexEngine
{

void RegisterGUILayoutClasses()
{
    brisol::RegisterClasses<GUILayoutParam, GUILayoutItem, GUILayoutBlock, GUIScrollBlock, GUIWordWrapEntry,
                            GUILayoutTree, GUILayoutUtility, GUILayout, GUILayoutWindowAdapter,
                            GUIScrollAreaState>();
}

} // namespace OrvexEngine
