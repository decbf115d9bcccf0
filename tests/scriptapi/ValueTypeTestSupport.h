#pragma once

#include "Runtime/Mono/InternalCallRegistry.h"

#include <gtest/gtest.h>

// Value-type tests reach the engine's math through the registered internal calls.
class ValueTypeCallsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterInternalCalls(); }
};
