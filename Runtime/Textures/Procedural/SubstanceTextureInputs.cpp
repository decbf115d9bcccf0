// Texture inputs of procedural materials: the generation worker may not touch
// objects, so it asks the main thread for a texture's pixels and waits.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Procedural/ProceduralLog.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/Textures/Texture2D.h"

#include <mutex>

// Blocks the worker until it is answered, so a single request slot is enough.
void SubstanceSystem::RequestTextureInput(int32_t materialID, SubstanceInputImage& input)
{
    if (input.image == nullptr)
        input.image = std::make_unique<Image>();
    {
        // The request is filled in before the flag is raised, and both happen under the mutex
        // WaitForWorker sleeps on, so its condition cannot miss the change.
        std::lock_guard<std::mutex> lock(m_WorkerDoneMutex);
        m_Request = {materialID, input.textureInstanceID, input.image.get()};
        m_RequestFlag.store(1);
    }
    m_WorkerDone.notify_all();
    m_RequestServed.WaitForSignal();
}

void SubstanceSystem::ServeTextureInputRequest()
{
    // Swapping 1 for 0 claims the request, so each is served once. With none raised this returns
    // at once, which lets every Update call it.
    int32_t raised = 1;
    if (!m_RequestFlag.compare_exchange_strong(raised, 0))
        return;
    Image& image = *m_Request.destination;
    const auto* texture = dynamic_cast<const Texture2D*>(FindLiveObject(m_Request.textureID));
    bool copied = false;
    if (texture != nullptr)
    {
        image.Reinitialize(texture->GetDataWidth(), texture->GetDataHeight(), kTexFormatRGBA32);
        copied = texture->CopyToImage(image, 2, true, 0);
        if (copied)
            // The kit reads rows from the top.
            ImageReference::FlipImageY(image);
        else
        {
            const Object* material = FindLiveObject(m_Request.materialID);
            const char* name = material != nullptr ? material->GetName() : "INVALID";
            if (texture->GetImageCount() > 0)
                ReportProceduralError(
                    texture->GetInstanceID(),
                    "ProceduralMaterial(%s): Texture input is compressed in undecompressable "
                    "format, you should switch it to RAW, then reimport the material",
                    name);
            else
                ReportProceduralError(
                    texture->GetInstanceID(),
                    "ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), "
                    "try a reimport",
                    name);
        }
    }
    // A missing texture ends here without a report and keeps the image's old size, or gets 1 by 1
    // if it had none. After a failed copy the image already has the texture's size.
    if (!copied)
    {
        // A picture the kit can still use, in a colour nobody mistakes for one.
        if (image.GetWidth() == 0 || image.GetHeight() == 0)
            image.Reinitialize(1, 1, kTexFormatRGBA32);
        ImageReference::ClearImage(image, ColorRGBA32(255, 0, 0, 255), 3);
    }
    // Must come last and on every path: from here on the worker reads the image and may overwrite
    // m_Request, and without the signal it would wait forever.
    m_RequestServed.Signal();
}
