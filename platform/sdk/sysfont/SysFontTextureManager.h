#pragma once
// Stands in for the native half of the system-font plugin: the manager of
// pending text-texture updates. Each update is measured when queued and, once
// marked ready, typeset into an alpha image that replaces the content of its
// GL texture. One record per texture id; every operation holds the manager's
// lock for its whole duration.

#include "platform/sdk/sysfont/SysFontTypesetter.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sysfont
{
struct TextureUpdate
{
    std::string text;
    std::string fontName;
    int32_t fontSize = 0;
    bool isBold = false;
    bool isItalic = false;
    int32_t alignment = kAlignLeft;
    int32_t maxWidthPixels = 0;
    int32_t maxHeightPixels = 0;
    uint32_t textureID = 0; // the GL texture name
    bool ready = false;
    int32_t textWidth = 1;
    int32_t textHeight = 1;
    int32_t textureWidth = 1;
    int32_t textureHeight = 1;
};

// Which measured value GetUpdateValue answers.
enum UpdateValue : int
{
    kTextureWidth = 1,
    kTextureHeight = 2,
    kTextWidth = 3,
    kTextHeight = 4,
};

class TextureManager
{
public:
    TextureManager();

    // Measures the record and puts it in place of any pending one of its id.
    void QueueUpdate(TextureUpdate update);
    // The value of the pending record of the id, or -1 when none is pending.
    int32_t GetUpdateValue(uint32_t textureID, UpdateValue which);
    void SetUpdateReady(uint32_t textureID);
    // Renders and uploads every ready record on the current GL context and
    // removes it; records not ready stay. A record whose image cannot be made
    // is removed without an upload.
    void ProcessQueue();
    void DequeueUpdate(uint32_t textureID);
    size_t GetPendingCount();

private:
    std::mutex m_Mutex;
    Typesetter m_Typesetter;
    std::unordered_map<uint32_t, TextureUpdate> m_Pending;
};

// The plugin's one manager.
TextureManager& GetTextureManager();
} // namespace sysfont
