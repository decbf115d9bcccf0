#include "platform/sdk/sysfont/SysFontTextureManager.h"

#include "platform/gles/AlphaTextureUpload.h"

#include <utility>
#include <vector>

namespace sysfont
{
namespace
{
TextStyle StyleOf(const TextureUpdate& update)
{
    return TextStyle{update.fontName, update.fontSize, update.isBold, update.isItalic, update.alignment};
}
} // namespace

TextureManager::TextureManager()
{
    m_Pending.reserve(32);
}

void TextureManager::QueueUpdate(TextureUpdate update)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const TextSize size =
        m_Typesetter.Measure(update.text, StyleOf(update), update.maxWidthPixels, update.maxHeightPixels);
    update.ready = false;
    update.textWidth = size.width;
    update.textHeight = size.height;
    update.textureWidth = PowerOfTwoAtLeast(size.width);
    update.textureHeight = PowerOfTwoAtLeast(size.height);
    m_Pending.insert_or_assign(update.textureID, std::move(update));
}

int32_t TextureManager::GetUpdateValue(uint32_t textureID, UpdateValue which)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Pending.find(textureID);
    if (found == m_Pending.end())
        return -1;
    const TextureUpdate& update = found->second;
    switch (which)
    {
    case kTextureWidth:
        return update.textureWidth;
    case kTextureHeight:
        return update.textureHeight;
    case kTextWidth:
        return update.textWidth;
    case kTextHeight:
        return update.textHeight;
    }
    return -1;
}

void TextureManager::SetUpdateReady(uint32_t textureID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (const auto found = m_Pending.find(textureID); found != m_Pending.end())
        found->second.ready = true;
}

void TextureManager::ProcessQueue()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Pending.begin(); it != m_Pending.end();)
    {
        const TextureUpdate& update = it->second;
        if (!update.ready)
        {
            ++it;
            continue;
        }
        const AlphaImage image =
            m_Typesetter.Render(update.text, StyleOf(update), TextSize{update.textWidth, update.textHeight},
                                update.textureWidth, update.textureHeight);
        if (!image.pixels.empty())
            gles::UploadAlphaTexture(update.textureID, image.width, image.height, image.pixels.data());
        it = m_Pending.erase(it);
    }
}

void TextureManager::DequeueUpdate(uint32_t textureID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pending.erase(textureID);
}

size_t TextureManager::GetPendingCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pending.size();
}

TextureManager& GetTextureManager()
{
    static TextureManager manager;
    return manager;
}
} // namespace sysfont
