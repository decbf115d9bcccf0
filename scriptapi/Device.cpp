#include "scriptapi/Device.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine::iOS
{
BRISOL_REGISTER(Device, "OrvexEngine", "OrvexEngine.iOS")
void Device::Bind(brisol::ClassBuilder<Device>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Device::get_generation>("get_generation");
}

int32_t Device::get_generation()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.iOS.Device::get_generation()"};
    return icall();
}
} // namespace OrvexEngine::iOS
