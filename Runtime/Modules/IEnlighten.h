#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstdint>
#include <string>

class Renderer;
struct ColorRGBAf;

// The realtime-GI module as other modules see it (GetIEnlighten(), null while
// the module is absent). Everything runs on the main thread.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;

    // The renderer's emission colour (gamma space) changed, for example by
    // animation: its instance in its GI system takes it. False when the
    // renderer is in no GI system or the colour could not be set.
    virtual bool SetRendererEmission(Renderer& renderer, const ColorRGBAf& colour) = 0;
    // The renderer's surfaces may have changed colour: its system's albedo is
    // rendered and sent again. False when the renderer is in no GI system.
    virtual bool RequestRendererAlbedoUpdate(int32_t rendererInstanceID) = 0;
    // A scene was loaded: its GI data are read from the scene's GI directory.
    virtual void LoadSceneGI(int32_t sceneHandle) = 0;
    // Brings the kit in step with the current scene mapping, reading missing
    // data from the directory; an empty path uses only data already loaded.
    virtual void LoadGIFromDirectory(const std::string& directory) = 0;
    virtual void RequestAllAlbedoUpdates() = 0;
};
