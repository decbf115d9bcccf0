/*
 * Expands the text class list into one registration call per class, in the order the list gives.
 */
#include "Runtime/Text/TextClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIText.h"

void RegisterTextClasses()
{
#define ORVEX_REGISTER_TEXT_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_TEXT_CLASSES(ORVEX_REGISTER_TEXT_CLASS)
#undef ORVEX_REGISTER_TEXT_CLASS
}
