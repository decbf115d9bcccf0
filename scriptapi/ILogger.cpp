#include "scriptapi/ILogger.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ILogger, "OrvexEngine", "OrvexEngine")
void ILogger::Bind(brisol::ClassBuilder<ILogger>& c)
{
    c.Method<static_cast<void (ILogger::*)(int32_t, brisol::Ref<brisol::Object>)>(&ILogger::Log)>("Log");
    c.Method<static_cast<void (ILogger::*)(int32_t, brisol::Ref<brisol::Object>,
                                           brisol::Ref<brisol::Object>)>(&ILogger::Log)>("Log");
}

} // namespace OrvexEngine
