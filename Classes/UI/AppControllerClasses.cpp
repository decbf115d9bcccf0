/*
 * Maps names to functions that make the application delegate, in one table built on first use with
 * the engine's class as its default. A class registers its function, the setting selects a name,
 * and MakeAppController makes the delegate from whatever is selected when it is called.
 */
#include "Classes/UI/AppControllerClasses.h"

#include "Classes/Orvex/ShellClassTable.h"
#include "Classes/UI/OrvexAppController.h"

namespace
{
std::unique_ptr<OrvexAppController> MakeEngineAppController()
{
    return std::make_unique<OrvexAppController>();
}

ShellClassTable<AppControllerFactory>& AppControllerClasses()
{
    static ShellClassTable<AppControllerFactory> table("application delegate", kDefaultAppControllerClassName,
                                                       &MakeEngineAppController);
    return table;
}
} // namespace

void RegisterAppControllerClass(const std::string& name, AppControllerFactory factory)
{
    AppControllerClasses().Register(name, factory);
}

void SetAppControllerClassName(const std::string& name)
{
    AppControllerClasses().Select(name);
}

std::string GetAppControllerClassName()
{
    return AppControllerClasses().SelectedName();
}

std::unique_ptr<OrvexAppController> MakeAppController()
{
    // Resolve returns the factory and the second call runs it; the caller owns the new delegate.
    return AppControllerClasses().Resolve()();
}
