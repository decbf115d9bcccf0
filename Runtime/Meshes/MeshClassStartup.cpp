#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/PluginInterfaceRegistry.h"
#include "Runtime/Meshes/TreeWindManager.h"

void Mesh::InitializeClass()
{
    StartPluginInterfaceRegistry();
    StartTreeWind();
}

void Mesh::CleanupClass()
{
    StopTreeWind();
    StopPluginInterfaceRegistry();
}
