#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Networking/NetworkingInternalCallList.h"

void RegisterNetworkingInternalCalls()
{
#define ORVEX_REGISTER_NETWORKING_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_NETWORKING_INTERNAL_CALLS(ORVEX_REGISTER_NETWORKING_INTERNAL_CALL)
#undef ORVEX_REGISTER_NETWORKING_INTERNAL_CALL
}
