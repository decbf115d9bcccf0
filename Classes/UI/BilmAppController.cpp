/*
 * Puts the game's delegate in the engine's place by registering and selecting it by name, then at
 * launch sets up measurement before handing over to the base class.
 */
#include "Classes/UI/BilmAppController.h"

#include "BilmBuildSettings.h"
#include "Classes/UI/AppControllerClasses.h"
#include "platform/sdk/measurement/Measurement.h"

bool BilmAppController::DidFinishLaunching(const foundation::Dictionary& options)
{
    InitializeMeasurementLibrary();
    return OrvexAppController::DidFinishLaunching(options);
}

void BilmAppController::InitializeMeasurementLibrary()
{
    measurement::SetAppContext();
    measurement::SetCustomerNumber(BILM_MEASUREMENT_CUSTOMER_NUMBER);
    measurement::SetPublisherSecret(BILM_MEASUREMENT_PUBLISHER_SECRET);
    measurement::SetAppName(BILM_APPLICATION_NAME);
}

void OverrideAppDelegate()
{
    RegisterAppControllerClass("BilmAppController", [] {
        // Converted to the base pointer explicitly, because the lambda's deduced return type has
        // to match AppControllerFactory exactly for it to become that function pointer.
        return std::unique_ptr<OrvexAppController>(std::make_unique<BilmAppController>());
    });
    SetAppControllerClassName("BilmAppController");
}
