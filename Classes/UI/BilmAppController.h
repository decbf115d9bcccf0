#pragma once
// The game's application delegate: it configures the measurement library and
// then launches as the engine's delegate does.

#include "Classes/UI/OrvexAppController.h"

class BilmAppController : public OrvexAppController
{
public:
    bool DidFinishLaunching(const foundation::Dictionary& options) override;
    void InitializeMeasurementLibrary();
};

// Registers the class under "BilmAppController" and makes it the
// application delegate's class, before the shell starts the application.
void OverrideAppDelegate();
