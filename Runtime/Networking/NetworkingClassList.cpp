#include "Runtime/Networking/NetworkingClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"

void RegisterNetworkingClasses()
{
#define ORVEX_REGISTER_NETWORKING_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_NETWORKING_CLASSES(ORVEX_REGISTER_NETWORKING_CLASS)
#undef ORVEX_REGISTER_NETWORKING_CLASS
}
