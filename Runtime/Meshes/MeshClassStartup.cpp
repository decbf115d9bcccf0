#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/PluginInterfaceRegistry.h"

void Mesh::InitializeClass()
{
    StartPluginInterfaceRegistry();
}

void Mesh::CleanupClass()
{
    StopPluginInterfaceRegistry();
}
