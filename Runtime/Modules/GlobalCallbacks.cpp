#include "Runtime/Modules/GlobalCallbacks.h"

namespace
{
// Constant-initialised: static constructors of any unit may register.
constinit GlobalCallbacks s_GlobalCallbacks;
} // namespace

GlobalCallbacks& GetGlobalCallbacks()
{
    return s_GlobalCallbacks;
}
