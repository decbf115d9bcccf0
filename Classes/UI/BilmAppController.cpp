#include "Classes/UI/BilmAppController.h"

#include "BilmBuildSettings.h"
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
