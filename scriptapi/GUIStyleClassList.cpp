#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterGUIStyleClasses()
{
}

} // namespace OrvexEngine
