#pragma once

// The classes of the networking library, registered with the other class
// lists before start-up builds the derivation table.
#define ORVEX_REGISTERED_NETWORKING_CLASSES(X) X(NetworkManager) X(NetworkView) X(MasterServerInterface)

void RegisterNetworkingClasses();
