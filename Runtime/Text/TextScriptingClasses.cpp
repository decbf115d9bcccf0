#include "Runtime/Text/TextScriptingClasses.h"

#include "Runtime/Mono/MonoManager.h"

#include <memory>

namespace
{
constexpr const char* kEngineNamespace = "OrvexEngine";

std::unique_ptr<TextScriptingClasses>& Record()
{
    static std::unique_ptr<TextScriptingClasses> record;
    return record;
}

void SetupTextScriptingClasses()
{
    auto record = std::make_unique<TextScriptingClasses>();
    record->characterInfo = GetScriptingClassOptional(kEngineAssemblyName, kEngineNamespace, "CharacterInfo");
    record->fontInvokeTextureRebuilt = GetScriptingMethodRequired(kEngineAssemblyName, kEngineNamespace,
                                                                  "Font", "InvokeTextureRebuilt_Internal");
    record->textGenerator = GetScriptingClassOptional(kEngineAssemblyName, kEngineNamespace, "TextGenerator");
    record->uiCharInfo = GetScriptingClassOptional(kEngineAssemblyName, kEngineNamespace, "UICharInfo");
    record->uiLineInfo = GetScriptingClassOptional(kEngineAssemblyName, kEngineNamespace, "UILineInfo");
    record->uiVertex = GetScriptingClassOptional(kEngineAssemblyName, kEngineNamespace, "UIVertex");
    Record() = std::move(record);
}

void ReleaseTextScriptingClasses()
{
    Record().reset();
}
} // namespace

const TextScriptingClasses& GetTextScriptingClasses()
{
    if (!Record())
    {
        SetupTextScriptingClasses();
        RegisterScriptingModuleCallbacks(&SetupTextScriptingClasses, &ReleaseTextScriptingClasses);
    }
    return *Record();
}
