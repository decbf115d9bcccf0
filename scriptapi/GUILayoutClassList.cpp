#include "scriptapi/IMGUIScriptClasses.h"

#include "scriptapi/GUILayoutParam.h"
#include "scriptapi/GUILayoutTree.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUIScrollAreaState.h"
#include "scriptapi/GUIScrollBlock.h"
#include "scriptapi/GUIWordWrapEntry.h"

#include "platform/brisol/ClassLibrary.h"

namespace OrvexEngine
{

void RegisterGUILayoutClasses()
{
    brisol::RegisterClasses<GUILayoutParam, GUILayoutItem, GUILayoutBlock, GUIScrollBlock, GUIWordWrapEntry,
                            GUILayoutTree, GUILayoutUtility, GUIScrollAreaState>();
}

} // namespace OrvexEngine
