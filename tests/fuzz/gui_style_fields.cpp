// GUI styles read from arbitrary bytes into a component with a style field
// and a style array, as a script's serialized fields or the built-in skin's
// styles arrive: by the stream read in either byte order, and by the safe
// read against the class's own type tree. The first byte picks the read.
// Every style read must then answer its states, offsets and values without
// touching memory outside itself.
#include "FuzzSupport.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "game/demo/MessageLogger.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/GC.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <filesystem>
#include <string>

namespace Game
{
class FuzzedStylePanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FuzzedStylePanel, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<OrvexEngine::GUIStyle> style;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::GUIStyle>> styles;
};

BRISOL_REGISTER(FuzzedStylePanel, "Bilm", "Game")
void FuzzedStylePanel::Bind(brisol::ClassBuilder<FuzzedStylePanel>& c)
{
    c.Field("style", &FuzzedStylePanel::style).Field("styles", &FuzzedStylePanel::styles);
}
} // namespace Game

namespace
{
using Game::FuzzedStylePanel;

bool StartEngine(const std::string& home)
{
    static const bool started = [&home]
    {
        const std::filesystem::path dataFolder = std::filesystem::path(home) / "Data";
        std::filesystem::copy(ORVEX_DEMO_DATA, dataFolder, std::filesystem::copy_options::recursive);
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterDemoClasses();
        brisol::RegisterClasses<FuzzedStylePanel>();
        const std::string managed = (dataFolder / "Managed").string();
        const char* arguments[] = {"fuzz_gui_style_fields", "-batchmode"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 2, arguments))
            return false;
        RegisterEngineInternalCalls();
        RegisterIMGUIInternalCalls();
        return PlayerInitEngineNoGraphics(dataFolder.string(), home);
    }();
    return started;
}

const TypeTree& ClassTree()
{
    static const TypeTree* tree = []
    {
        auto* generated = new TypeTree();
        brisol::Ref<FuzzedStylePanel> instance = brisol::New<FuzzedStylePanel>();
        static const char native[16] = {};
        TypeTreeGenTransfer transfer(*generated, kNoTransferInstructionFlags, native, sizeof(native));
        transfer.BeginTransfer("Base", "FuzzedStylePanel", nullptr, kNoTransferMetaFlags);
        TransferScriptFields(transfer, instance.Get(), instance->GetClass(), nullptr);
        transfer.EndTransfer();
        return generated;
    }();
    return *tree;
}

template <class Kind>
void StreamRead(const dynamic_array<uint8_t>& bytes, brisol::Object* instance)
{
    MemoryCacheReader provider(bytes);
    Kind transfer;
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
    transfer.GetCachedReader().End();
}

void SafeRead(const dynamic_array<uint8_t>& bytes, bool swap, brisol::Object* instance)
{
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(ClassTree().Root(), 0, bytes.size(),
                                                    swap ? kTransferOtherByteOrder : 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    SafeReadConverter converter = nullptr;
    if (transfer.BeginTransfer("Base", "FuzzedStylePanel", &converter, true) != SafeReadTransfer::kNotFound)
    {
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.EndTransfer();
    }
    reader.End();
}

// Reads every value a style keeps, through its script object as scripts do.
void Touch(const brisol::Ref<OrvexEngine::GUIStyle>& style)
{
    if (style.IsNull() || style->m_NativeHandle == nullptr)
        return;
    const ::GUIStyle& native = *static_cast<const ::GUIStyle*>(style->m_NativeHandle);
    volatile size_t sum = native.m_Name.size();
    for (int32_t index = 0; index < kGUIStyleStateCount; ++index)
        sum = sum + static_cast<size_t>(native.GetStyleStatePtr(index)->m_Background.instanceID);
    for (int32_t index = 0; index < kGUIStyleRectOffsetCount; ++index)
        sum = sum + static_cast<size_t>(native.GetRectOffsetPtr(index)->left);
    (void)style->get_name();
    (void)style->get_normal();
    (void)style->get_fixedWidth();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    if (!StartEngine(home))
        return 0;
    fuzz::InputBytes input(data, size);
    const uint8_t mode = input.TakeByte() % 4;
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    brisol::Ref<FuzzedStylePanel> panel = brisol::New<FuzzedStylePanel>();
    switch (mode)
    {
    case 0:
        StreamRead<StreamReadTransfer>(bytes, panel.Get());
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(bytes, panel.Get());
        break;
    default:
        SafeRead(bytes, mode == 3, panel.Get());
        break;
    }
    Touch(panel->style);
    if (!panel->styles.IsNull())
    {
        for (size_t index = 0; index < panel->styles->GetLength(); ++index)
            Touch(brisol::RefCast<OrvexEngine::GUIStyle>(panel->styles->GetObject(index)));
    }
    // What the read made is freed now, as a frame's collection would.
    panel = nullptr;
    brisol::GC::Collect();
    return 0;
}
