#include "Runtime/Textures/StreamedTextureUpload.h"

#include <atomic>

namespace
{
// Read from the loading thread while the main thread may install it.
std::atomic<StreamedTextureUploader*> g_Uploader{nullptr};
} // namespace

void SetStreamedTextureUploader(StreamedTextureUploader* uploader)
{
    g_Uploader.store(uploader);
}

StreamedTextureUploader* GetStreamedTextureUploader()
{
    return g_Uploader.load();
}
