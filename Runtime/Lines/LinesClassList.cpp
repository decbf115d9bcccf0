/*
 * Expands the library's class list into one RegisterEngineClassOf call per entry, in list order,
 * trails before lines.
 */
#include "Runtime/Lines/LinesClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Lines/LineRenderer.h"
#include "Runtime/Lines/TrailRenderer.h"

void RegisterLinesClasses()
{
#define ORVEX_REGISTER_LINES_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_LINES_CLASSES(ORVEX_REGISTER_LINES_CLASS)
#undef ORVEX_REGISTER_LINES_CLASS
}
