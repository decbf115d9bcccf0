#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterMouseEventClasses()
{
}

} // namespace OrvexEngine
