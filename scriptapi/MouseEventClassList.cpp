/*
 * Adds SendMouseEvents to the script class library when RegisterMouseEventClasses is called.
 */
#include "scriptapi/IMGUIScriptClasses.h"

#include "scriptapi/SendMouseEvents.h"

#include "platform/brisol/ClassLibrary.h"

namespace OrvexEngine
{

void RegisterMouseEventClasses()
{
    brisol::RegisterClasses<SendMouseEvents>();
}

} // namespace OrvexEngine
