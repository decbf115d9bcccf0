#include "Classes/UI/ShellCallbacksInstaller.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MotionSensors.h"
#include "Classes/UI/OrvexAppController.h"
#include "Runtime/Player/PlayerEntryPoints.h"

void InstallShellCallbacks()
{
    ShellCallbacks callbacks;
    callbacks.notifyGfxInited = NotifyGfxInited;
    callbacks.notifyPresent = NotifyPresent;
    callbacks.notifyFramerateChange = NotifyFramerateChange;
    callbacks.shellQuit = ShellQuit;
    callbacks.startMotionSensors = StartMotionSensors;
    callbacks.updateMotionSensors = UpdateMotionSensors;
    callbacks.updateGameControllers = UpdateGameControllers;
    callbacks.setupKeyboard = SetupKeyboard;
    callbacks.showKeyboard = ShowKeyboard;
    callbacks.hideKeyboard = HideKeyboard;
    callbacks.setKeyboardText = SetKeyboardText;
    callbacks.getKeyboardText = GetKeyboardText;
    callbacks.isKeyboardDone = IsKeyboardDone;
    callbacks.attemptRotationToDeviceOrientation = AttemptRotationToDeviceOrientation;
    callbacks.isDisplayAvailable = IsDisplayAvailable;
    callbacks.activateScreenForRendering = ActivateScreenForRendering;
    SetShellCallbacks(callbacks);
}
