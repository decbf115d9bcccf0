#pragma once

// What the scripts' networking calls need from parts of the layer that are
// not this library's own files: the lookup of a network view by its id and
// the device's local address. Each part installs its function at start-up;
// until one does, the lookup finds no view and the local address is empty.

#include "Runtime/Networking/NetworkViewID.h"

#include <string>

class Object;

// The network view (a component) with the id, or null.
using NetworkViewFinder = Object* (*)(const NetworkViewID& viewID);
void SetNetworkViewFinder(NetworkViewFinder finder);
Object* FindNetworkViewForScripts(const NetworkViewID& viewID);

// The device's local IPv4 address as dotted text.
using LocalIPSource = std::string (*)();
void SetLocalIPSource(LocalIPSource source);
std::string GetLocalIPForScripts();
