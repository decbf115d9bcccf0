/*
 * Registers the wait types with the script runtime. WaitForSeconds is the one with a field to
 * bind; the others have empty Bind bodies because they declare no data of their own.
 */
#include "scriptapi/YieldInstruction.h"

namespace OrvexEngine
{

BRISOL_REGISTER(YieldInstruction, "OrvexEngine", "OrvexEngine")
void YieldInstruction::Bind(brisol::ClassBuilder<YieldInstruction>&) {}

BRISOL_REGISTER(WaitForSeconds, "OrvexEngine", "OrvexEngine")
void WaitForSeconds::Bind(brisol::ClassBuilder<WaitForSeconds>& c)
{
    c.Field("seconds", &WaitForSeconds::seconds);
}

BRISOL_REGISTER(WaitForFixedUpdate, "OrvexEngine", "OrvexEngine")
void WaitForFixedUpdate::Bind(brisol::ClassBuilder<WaitForFixedUpdate>&) {}

BRISOL_REGISTER(WaitForEndOfFrame, "OrvexEngine", "OrvexEngine")
void WaitForEndOfFrame::Bind(brisol::ClassBuilder<WaitForEndOfFrame>&) {}

} // namespace OrvexEngine
