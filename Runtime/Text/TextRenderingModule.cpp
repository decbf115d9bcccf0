#include "Runtime/Text/TextRenderingModule.h"

#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/Font.h"

#include <memory>

namespace
{
TextMeshGeneratorCacheCalls g_GeneratorCache;

std::unique_ptr<TextRenderingModule>& Published()
{
    static std::unique_ptr<TextRenderingModule> module;
    return module;
}

void FlushGenerators()
{
    if (g_GeneratorCache.flush != nullptr)
        g_GeneratorCache.flush();
}

// Player-loop slot 19, early in the frame.
void FontUpdate()
{
    if (g_GeneratorCache.collectUnused != nullptr)
        g_GeneratorCache.collectUnused();
}

void TextRenderingModuleStartup()
{
    Published() = std::make_unique<TextRenderingModule>();
    SetITextRendering(Published().get());
    GetPlayerLoopHookTable().FontUpdate = &FontUpdate;
    GetGlobalCallbacks().cleanupAfterSceneLoad.Register(&FlushGenerators);
}

void TextRenderingModuleShutdown()
{
    GetGlobalCallbacks().cleanupAfterSceneLoad.Unregister(&FlushGenerators);
    GetPlayerLoopHookTable().FontUpdate = nullptr;
    SetITextRendering(nullptr);
    Published().reset();
    FlushGenerators();
}
} // namespace

void TextRenderingModule::FlushTextMeshGenerators()
{
    FlushGenerators();
}

int32_t TextRenderingModule::GetCharacterCountThatFits(TextRenderingPrivate::Font& font,
                                                       const UTF16String& text, float width, int32_t fontSize,
                                                       int32_t fontStyle)
{
    return font.GetCharacterCountThatFits(text.text(), static_cast<int32_t>(text.length()), width, fontSize,
                                          fontStyle);
}

void RegisterModule_TextRendering()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&TextRenderingModuleStartup);
    callbacks.destruction.Register(&TextRenderingModuleShutdown);
}

void SetTextMeshGeneratorCacheCalls(const TextMeshGeneratorCacheCalls& calls)
{
    g_GeneratorCache = calls;
}

void RebuildAllText()
{
    FlushGenerators();
}

void ReloadAllFonts()
{
    dynamic_array<Object*> fonts(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::Font, fonts, false);
    for (Object* font : fonts)
        font->AwakeFromLoad(static_cast<AwakeFromLoadMode>(2));
    RebuildAllText();
}
