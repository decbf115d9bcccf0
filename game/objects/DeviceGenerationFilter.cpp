/*
 * Compares the running device's generation with a list at Start and destroys the object when it is
 * not found.
 */
#include "game/objects/DeviceGenerationFilter.h"

#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "scriptapi/GameObject.h"

namespace Game
{
BRISOL_REGISTER(DeviceGenerationFilter, "Bilm", "Game")
void DeviceGenerationFilter::Bind(brisol::ClassBuilder<DeviceGenerationFilter>& c)
{
    c.Field("Generations", &DeviceGenerationFilter::Generations);
    c.Method<&DeviceGenerationFilter::Start>("Start");
}

// No list, as an empty one, keeps the object on no device.
bool DeviceGenerationFilter::Keeps(int32_t generation) const
{
    if (Generations.IsNull())
        return false;
    for (size_t i = 0; i < Generations->GetLength(); ++i)
    {
        // The first match decides, so order and duplicates in the list make no difference.
        if (Generations->At<int32_t>(i) == generation)
            return true;
    }
    return false;
}

void DeviceGenerationFilter::Start()
{
    if (!Keeps(GetDeviceGeneration()))
        OrvexEngine::Object::Destroy(get_gameObject());
}
} // namespace Game
