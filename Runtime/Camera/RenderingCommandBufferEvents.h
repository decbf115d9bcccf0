#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class RenderingCommandBuffer;
struct GlobalShaderState;

// Where a camera's render loops run each list of command buffers.
enum CameraCommandEvent : int32_t
{
    kCameraEventBeforeDepthTexture = 0,
    kCameraEventAfterDepthTexture = 1,
    kCameraEventBeforeDepthNormalsTexture = 2,
    kCameraEventAfterDepthNormalsTexture = 3,
    kCameraEventBeforeGBuffer = 4,
    kCameraEventAfterGBuffer = 5,
    kCameraEventBeforeLighting = 6,
    kCameraEventAfterLighting = 7,
    kCameraEventBeforeFinalPass = 8,
    kCameraEventAfterFinalPass = 9,
    kCameraEventBeforeForwardOpaque = 10,
    kCameraEventAfterForwardOpaque = 11,
    kCameraEventBeforeImageEffectsOpaque = 12,
    kCameraEventAfterImageEffectsOpaque = 13,
    kCameraEventBeforeSkybox = 14,
    kCameraEventAfterSkybox = 15,
    kCameraEventBeforeForwardAlpha = 16,
    kCameraEventAfterForwardAlpha = 17,
    kCameraEventBeforeImageEffects = 18,
    kCameraEventAfterImageEffects = 19,
    kCameraEventAfterEverything = 20,
    kCameraEventBeforeReflections = 21,
    kCameraEventAfterReflections = 22,
    kCameraEventCount = 23,
};

// Where the shadow code runs each list of a light's command buffers.
enum LightCommandEvent : int32_t
{
    kLightEventBeforeShadowMap = 0,
    kLightEventAfterShadowMap = 1,
    kLightEventBeforeScreenspaceMask = 2,
    kLightEventAfterScreenspaceMask = 3,
    kLightEventCount = 4,
};

// A fixed number of lists of command buffers, one per event of the owner.
// Every entry holds one reference to its buffer.
class CommandBufferEventTable
{
public:
    using List = dynamic_array<RenderingCommandBuffer*>;

    explicit CommandBufferEventTable(int eventCount);
    // Each buffer of the source becomes a new copy (one reference each, no
    // temporaries); the source's buffers keep their counts.
    CommandBufferEventTable(const CommandBufferEventTable& source);
    // Drops what this table held and takes copies of the source's buffers.
    CommandBufferEventTable& operator=(const CommandBufferEventTable& source);
    // Drops what the lists still hold.
    ~CommandBufferEventTable();

    int GetEventCount() const { return static_cast<int>(m_Lists.size()); }
    const List& GetList(int event) const { return m_Lists[event]; }
    // Appends the buffer to the event's list, taking a reference; false for
    // an event the table does not have or no buffer.
    bool Add(int event, RenderingCommandBuffer* buffer);

    // Drops one reference of every buffer, events and lists in order, and
    // frees the lists.
    void RemoveAll();
    // Runs the event's buffers in list order.
    void ExecuteEvent(int event, GlobalShaderState& context) const;
    // Every buffer of every event gives its temporaries back to the pool.
    void ReleaseAllTemporaries() const;

private:
    dynamic_array<List> m_Lists;
};
