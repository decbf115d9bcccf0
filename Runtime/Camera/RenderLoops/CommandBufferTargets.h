#pragma once

#include "Runtime/Camera/RenderingCommandBufferFormat.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class RenderTexture;
class RenderingCommandBuffer;
class Texture;

// What a target reference of a command names, and whether it could be found.
struct CommandBufferTarget
{
    Texture* texture;
    bool found;
};

// Resolves a reference: a built-in type 1..14 (the active target, the current
// camera's target, its render loop's slots), else a temporary of the buffer
// by name id, else the preset. A lookup that fails is warned about once per
// text, naming the buffer and the label (the record's field).
CommandBufferTarget ResolveCommandBufferTarget(const RenderingCommandBuffer& buffer,
                                               const RenderTargetRef& ref, const char* label,
                                               Texture* preset);

// The texture of an instance id, or null.
Texture* FindCommandBufferTexture(int32_t instanceID);

// The device's render targets as a buffer found them, put back when a
// command changed them. What a device callback destroyed or released in the
// meantime comes back as the back buffer.
class SavedCommandBufferTargets
{
public:
    SavedCommandBufferTargets();
    void Restore() const;

private:
    int m_ColorCount;
    RenderSurfaceBase* m_Colors[kMaxCommandColorTargets];
    int32_t m_TextureIDs[kMaxCommandColorTargets];
    RenderSurfaceBase* m_Depth;
    int32_t m_DepthTextureID;
};
