#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterIMGUIScriptClasses()
{
    RegisterGUIEventClasses();
    RegisterGUIStyleClasses();
    RegisterGUILayoutClasses();
    RegisterGUIControlClasses();
    RegisterMouseEventClasses();
}

} // namespace OrvexEngine
