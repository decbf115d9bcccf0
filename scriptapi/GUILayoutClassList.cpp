#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterGUILayoutClasses()
{
}

} // namespace OrvexEngine
