/*
 * Registers the event-side classes, such as Event, GUIUtility and GUIClip, in one call, apart from
 * the controls.
 */
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Event.h"
#include "scriptapi/ExitGUIException.h"
#include "scriptapi/GUIClip.h"
#include "scriptapi/GUITargetAttribute.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterGUIEventClasses()
{
    brisol::RegisterClasses<Event, GUIUtility, GUIClip, GUITargetAttribute, ExitGUIException>();
}

} // namespace OrvexEngine
