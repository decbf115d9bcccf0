/*
 * Fills two tables of function pointers, one through which the engine reaches the shell and one
 * through which the native plugin code reaches the engine, and hands each over whole. ShellMain
 * calls it before it creates the ad manager and the application controller, so the hooks are in
 * place when those start.
 */
#include "Classes/UI/ShellCallbacksInstaller.h"

#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MotionSensors.h"
#include "Classes/UI/OrvexADBanner.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexInterstitialAd.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/foundation/EngineHooks.h"

void InstallShellCallbacks()
{
    // Each field must be set before the SetShellCallbacks call below; a new callback needs its
    // assignment in this block.
    ShellCallbacks callbacks;
    callbacks.notifyGfxInited = NotifyGfxInited;
    callbacks.notifyPresent = NotifyPresent;
    callbacks.notifyFramerateChange = NotifyFramerateChange;
    callbacks.quitApplicationShell = QuitApplicationShell;
    callbacks.startMotionSensors = StartMotionSensors;
    callbacks.readMotionSensors = ReadMotionSensors;
    callbacks.pollGameControllers = PollGameControllers;
    callbacks.setKeyboardParams = SetKeyboardParams;
    callbacks.showKeyboard = ShowKeyboard;
    callbacks.hideKeyboardShell = HideKeyboardShell;
    callbacks.setKeyboardTextShell = SetKeyboardTextShell;
    callbacks.getKeyboardTextShell = GetKeyboardTextShell;
    callbacks.isKeyboardDoneShell = IsKeyboardDoneShell;
    callbacks.attemptRotationToDeviceOrientation = AttemptRotationToDeviceOrientation;
    callbacks.isDisplayAvailable = IsDisplayAvailable;
    callbacks.activateScreenForRendering = ActivateScreenForRendering;
    callbacks.initMainDisplayRendering = InitMainDisplayRendering;
    callbacks.getMetalDevice = GetMetalDevice;
    callbacks.getMetalCommandQueue = GetMainDisplayCommandQueue;
    callbacks.startFrameRenderingAllDisplays = StartFrameRenderingAllDisplays;
    // The two release callbacks are bound to functions with different names, ReleaseBannerObject
    // and ReleaseInterstitialObject.
    callbacks.releaseBannerView = ReleaseBannerObject;
    callbacks.releaseInterstitialAd = ReleaseInterstitialObject;
    callbacks.shellCrash = ShellCrash;
    SetShellCallbacks(callbacks);

    // These go the other way: a plugin's message is handed to QueueNativeSendMessage and its pause
    // request to SetPlayerPaused.
    foundation::EngineHooks hooks;
    hooks.sendMessage = QueueNativeSendMessage;
    hooks.setPaused = SetPlayerPaused;
    foundation::SetEngineHooks(hooks);
}
