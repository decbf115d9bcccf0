#include "scriptapi/ILogHandler.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ILogHandler, "OrvexEngine", "OrvexEngine")
void ILogHandler::Bind(brisol::ClassBuilder<ILogHandler>& c)
{
    c.Method<&ILogHandler::LogFormat>("LogFormat");
}

} // namespace OrvexEngine
