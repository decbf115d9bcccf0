#include "Runtime/Networking/NetworkingClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/NetworkScriptBridge.h"

void RegisterNetworkingClasses()
{
#define ORVEX_REGISTER_NETWORKING_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_NETWORKING_CLASSES(ORVEX_REGISTER_NETWORKING_CLASS)
#undef ORVEX_REGISTER_NETWORKING_CLASS
    // Script classes cached from now on report their remote-call methods.
    ConnectNetworkingToScripts();
}
