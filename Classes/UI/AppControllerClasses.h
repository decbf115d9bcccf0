#pragma once
// The application delegate's class, chosen by name as the platform's
// application start does: "OrvexAppController" unless a class of the game
// registered itself and took the setting (the game's BilmAppController does,
// before the shell starts). An unknown name is reported once and the
// engine's delegate serves.

#include <memory>
#include <string>

class OrvexAppController;

using AppControllerFactory = std::unique_ptr<OrvexAppController> (*)();

constexpr const char kDefaultAppControllerClassName[] = "OrvexAppController";

void RegisterAppControllerClass(const std::string& name, AppControllerFactory factory);
// The setting the application start reads.
void SetAppControllerClassName(const std::string& name);
std::string GetAppControllerClassName();
// A delegate of the class the setting names.
std::unique_ptr<OrvexAppController> MakeAppController();
