#include "platform/metal/SystemDefaultDevice.h"
#include "tests/platform/metal/MetalKitTest.h"

#include <dlfcn.h>

using namespace metalkit;

using EntryPointTest = MetalKitTest;

// The device is found the way a Metal client finds it where Metal may be
// absent: by name in the running program. A program that does not export the
// symbol links and runs, and only this lookup shows the fault.
TEST_F(EntryPointTest, TheRunningProgramExportsTheSystemDefaultDeviceByName)
{
    using CreateDevice = Device* (*)();
    auto create = reinterpret_cast<CreateDevice>(dlsym(RTLD_DEFAULT, "MTLCreateSystemDefaultDevice"));
    ASSERT_NE(create, nullptr) << "not in the dynamic symbol table: " << dlerror();

    Device* found = create();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, CreateSystemDefaultDevice().get());
    EXPECT_EQ(found->name(), kDeviceName);

    Faults().noDevice = true;
    EXPECT_EQ(create(), nullptr);
}
