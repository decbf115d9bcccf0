#include "scriptapi/IMGUIScriptClasses.h"

namespace OrvexEngine
{

void RegisterGUIControlClasses()
{
}

} // namespace OrvexEngine
