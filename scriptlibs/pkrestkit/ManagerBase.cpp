#include "scriptlibs/pkrestkit/ManagerBase.h"

#include "scriptlibs/pkrestkit/PKRestKit.h"

namespace ScriptLibs
{
BRISOL_REGISTER(ManagerBase, "Bilm", "")
void ManagerBase::Bind(brisol::ClassBuilder<ManagerBase>& c)
{
    c.EnclosingClass(PKRestKit::StaticClass());
}
} // namespace ScriptLibs
