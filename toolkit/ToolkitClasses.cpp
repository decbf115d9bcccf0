#include "toolkit/ToolkitClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "toolkit/UIDrawCall.h"
#include "toolkit/UIUpdateManager.h"

namespace Toolkit
{

void RegisterToolkitClasses()
{
    brisol::RegisterClasses<UpdateCallback, UpdateEntry, DestroyEntry, UIUpdateManager, UIDrawCall>();
}

} // namespace Toolkit
