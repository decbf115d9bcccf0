/*
 * Checks the wrappers for extended file attributes and the processor count. Attribute names given
 * without a namespace are stored under "user.", and setting, reading and removing all apply the
 * same mapping, so a caller can use one name throughout. The processor count comes from the device
 * profile if that gives one, and otherwise from the machine.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemFacts.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sys/xattr.h>

namespace
{
TEST(ExtendedAttributes, NamesWithoutANamespaceGoToUser)
{
    // A name is left alone only if it starts with a namespace and its dot. "users.x" merely begins
    // with the same letters, so it gets the prefix, and the empty name becomes the prefix alone.
    const struct
    {
        const char* name;
        const char* stored;
    } cases[] = {
        {"com.apple.MobileBackup", "user.com.apple.MobileBackup"},
        {"user.already", "user.already"},
        {"trusted.x", "trusted.x"},
        {"users.x", "user.users.x"},
        {"", "user."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::PlatformAttributeName(c.name), c.stored);
}

TEST(ExtendedAttributes, SetReadAndRemove)
{
    TemporaryFolder folder;
    const std::string file = folder / "marked";
    // The temporary stream closes at the end of the statement, so the file exists before an
    // attribute is set on it.
    std::ofstream(file) << "x";

    const unsigned char one = 1;
    ASSERT_EQ(foundation::SetExtendedAttribute(file.c_str(), "com.example.Mark", &one, 1), 0);
    unsigned char read[4] = {};
    // Reads past the wrapper, under the full name, to prove where the value is stored. The result
    // is the value's length, 1, not the size of the buffer.
    EXPECT_EQ(getxattr(file.c_str(), "user.com.example.Mark", read, sizeof(read)), 1);
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(foundation::GetExtendedAttribute(file.c_str(), "com.example.Mark", read, sizeof(read)), 1);

    EXPECT_EQ(foundation::RemoveExtendedAttribute(file.c_str(), "com.example.Mark"), 0);
    EXPECT_EQ(foundation::GetExtendedAttribute(file.c_str(), "com.example.Mark", read, sizeof(read)), -1);
    EXPECT_EQ(foundation::RemoveExtendedAttribute(file.c_str(), "com.example.Mark"), -1);

    const std::string missing = folder / "missing";
    EXPECT_EQ(foundation::SetExtendedAttribute(missing.c_str(), "com.example.Mark", &one, 1), -1);
    // Read directly after the failing call, before another call can overwrite it.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(foundation::SetExtendedAttribute(nullptr, "com.example.Mark", &one, 1), -1);
}

// The machine's count, unless the device profile stands for another device.
TEST(SystemFacts, CpuCountIsTheMachinesOrTheProfiledDevices)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile machine = saved;
    // Zero means that the profile names no count, so the processors online are counted.
    machine.cpuCount = 0;
    foundation::SetDeviceProfile(machine);
    EXPECT_EQ(foundation::GetSystemCPUCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    foundation::DeviceProfile single = saved;
    single.cpuCount = 1;
    foundation::SetDeviceProfile(single);
    EXPECT_EQ(foundation::GetSystemCPUCount(), 1);
    // Restored by hand at the end. The checks above are EXPECT and not ASSERT, so a failed one
    // still reaches this line.
    foundation::SetDeviceProfile(saved);
}
} // namespace
