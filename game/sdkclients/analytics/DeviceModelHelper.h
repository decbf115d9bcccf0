#pragma once

// DeviceModelHelper: the device's hardware machine name ("iPad2,5": a model
// code, then two numbers split by a comma), two model families read from it,
// and a screen density that holds for the first family whatever the engine
// reports.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class DeviceModelHelper : public brisol::Object
{
    BRISOL_CLASS(DeviceModelHelper, brisol::Object)

public:
    static constexpr const char* kVariantAPrefix = "iPad2";
    static constexpr int32_t kVariantAAboveMinor = 4;
    static constexpr const char* kVariantBPrefix = "iPhone7";
    static constexpr int32_t kVariantBAboveMinor = 3;
    static constexpr float kVariantADpi = 167.0f;

    // Null when the system gives no name.
    static Ref<brisol::String> GetHardwareModel();
    // The number after the first comma. A model without a comma is read whole
    // (FormatException); null raises NullReferenceException.
    static int32_t ModelMinorNumber(Ref<brisol::String> model);
    // The number is read only when the prefix matches, so another model
    // never fails here.
    static bool IsModelVariantA();
    static bool IsModelVariantB();
    static float GetScreenDpi();

private:
    static bool IsVariant(const char* prefix, int32_t aboveMinor);
};
} // namespace Game
