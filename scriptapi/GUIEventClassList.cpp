#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterGUIEventClasses()
{
}

} // namespace OrvexEngine
