/*
 * Checks the order of module start-up by having probes append their names to s_Order at each
 * stage. It needs a process in which modules have not been started yet: s_Order is cleared first,
 * and "registered" is still expected in it afterwards.
 */
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/ModuleCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Order;

void ProbeCreate()
{
    s_Order.push_back("create");
}
void ProbeInitialized()
{
    s_Order.push_back("initialized");
}
void ProbeInitializedReentrant()
{
    s_Order.push_back("reentrant");
    // Asks for start-up again from within start-up. The nested call must add nothing to s_Order;
    // if it ran the list again, it would call this probe without end.
    InitializeModules(GetModuleCallbacks());
}
void ProbeStartup(void*)
{
    s_Order.push_back("startup");
}
} // namespace

// Listed in this test program's generated module registrations.
void RegisterModule_ModuleCallbacksProbe()
{
    s_Order.push_back("registered");
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&ProbeCreate);
    callbacks.creation.Register(&ProbeCreate);
    callbacks.initialized.Register(&ProbeInitialized);
    callbacks.initialized.Register(&ProbeInitializedReentrant);
    RegisterInitCleanupCallbacks(&ProbeStartup, nullptr, 0, nullptr);
}

namespace
{
TEST(ModuleCallbacks, FirstCreationRunsRegistrationsStartupAndListFourOnce)
{
    s_Order.clear();
    RunModuleCreationCallbacks();
    // Each run calls the creation list, where ProbeCreate sits twice, so two runs give four
    // "create" entries. The earlier stages belong to the first run alone.
    RunModuleCreationCallbacks();
    EXPECT_TRUE(GetModuleCallbacks().modulesInitialized);
    // A module registered twice in a list is called twice.
    EXPECT_THAT(s_Order, ::testing::ElementsAre("registered", "startup", "initialized", "reentrant", "create",
                                                "create", "create", "create"));
}
} // namespace
