/*
 * Walks the three slots of the atlas entries and uploads the textures behind the dirty flags.
 */
#include "Runtime/GI/Enlighten/GIAtlasUpload.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Textures/Texture2D.h"

bool UploadDirtyAtlasTextures(GIAtlasMap& atlases)
{
    bool anyDue = false;
    for (auto& [hash, entry] : atlases)
    {
        for (int slot = 0; slot < 3; ++slot)
        {
            if (!entry->dirty[slot])
                continue;
            // Cleared before the lookup, so a slot whose texture is gone counts as due once and is
            // not retried.
            entry->dirty[slot] = false;
            anyDue = true;
            if (auto* texture = dynamic_cast<Texture2D*>(FindLiveObject(entry->textures[slot])))
                texture->UploadTexture(false);
        }
    }
    return anyDue;
}
