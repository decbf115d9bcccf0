/*
 * Brings up three mesh services in order and takes them down in exactly the reverse order, async
 * uploads first.
 */
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/PluginInterfaceRegistry.h"
#include "Runtime/Meshes/TreeWindManager.h"

void Mesh::InitializeClass()
{
    StartPluginInterfaceRegistry();
    StartTreeWind();
    CreateAsyncUploadManager();
}

void Mesh::CleanupClass()
{
    DestroyAsyncUploadManager();
    StopTreeWind();
    StopPluginInterfaceRegistry();
}
