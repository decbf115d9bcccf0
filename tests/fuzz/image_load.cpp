// PNG and JPEG files from arbitrary bytes, loaded into a texture as scripts
// load them (the first byte picks the reader). Whatever the bytes, the load
// ends with the image or the placeholder; memory follows the bytes present,
// never a header's claim.
#include "FuzzSupport.h"
#include "FuzzTextureWorld.h"

#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static fuzz::TextureWorld world;
    GetGraphicsCaps().npotSupport = 2;
    GetGraphicsCaps().maxTextureSize = 16384;
    Object* object = Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    LoadImage(*static_cast<Texture2D*>(object), data, size, false, false);
    world.device.calls.clear();
    DeleteObjectUnderLock(object);
    return 0;
}
