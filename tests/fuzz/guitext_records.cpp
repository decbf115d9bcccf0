// A GUI text element as a file would hold it, in arbitrary bytes read against
// the class's own layout by the safe reader: any text (rich-text tags and all),
// anchor, alignment, spacing, tab size, size, style and colour. Its settings
// are then laid out with a bitmap font the way the element asks, with a wrap
// width from the first input byte, and the cursor is mapped both ways.
// Nothing may crash or read out of bounds.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/TextureClasses.h"

namespace
{
Font& SetUpWorld()
{
    static Font* font = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterGUIClasses();
        RegisterTextClasses();
        BuildClassDerivationMatrix();
        auto* made =
            static_cast<Font*>(Object::Produce(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
        made->Reset();
        made->SetFontSize(12);
        made->SetLineSpacing(14.0f);
        made->SetAscent(10.0f);
        for (char16_t c = u' '; c <= u'~'; ++c)
        {
            TextRenderingPrivate::CharacterInfo record;
            record.index = c;
            record.advance = 4.0f + static_cast<float>(c % 5);
            record.vert = Rectf{0.0f, -10.0f, record.advance, 12.0f};
            record.uv = Rectf{0.0f, 0.0f, 0.1f, 0.1f};
            record.flipped = (c & 1) != 0;
            made->GetCharacterRects().push_back(record);
        }
        made->RebuildCharacterLookup();
        made->GetKerningValues()[{u'A', u'V'}] = -1.5f;
        made->GetKerningValues()[{u' ', u'T'}] = 2.0f;
        return made;
    }();
    return *font;
}

const TypeTree& GUITextTypeTree()
{
    static const TypeTree tree = []
    {
        TypeTree generated;
        Object* element = Object::Produce(ClassID::GUIText, 0, kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(*element, generated, 0);
        DeleteObjectUnderLock(element);
        return generated;
    }();
    return tree;
}

void ReadGUIText(GUIText& element, const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    SafeReadTransfer transfer;
    CachedReader& reader =
        transfer.SetupForReading(GUITextTypeTree().Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "GUIText", nullptr, true) != SafeReadTransfer::kNotFound)
    {
        element.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    Font& font = SetUpWorld();
    fuzz::InputBytes input(data, size);
    const float wrapWidth = static_cast<float>(input.TakeByte());

    auto* element =
        static_cast<GUIText*>(Object::Produce(ClassID::GUIText, 0, kMemBaseObject, kCreateObjectDefault));
    element->Reset();
    ReadGUIText(*element, input.Rest(), input.RestSize());

    const UTF16String text(element->GetText().c_str());
    TextMeshGenerator& generator = GetTextMeshGenerator(
        text, &font, element->GetAnchor(), element->GetAlignment(), wrapWidth, element->GetTabSize(),
        element->GetLineSpacing(), element->GetRichText(), element->GetPixelCorrect(), element->GetColor(),
        1.0f, element->GetFontSize(), element->GetFontStyle());
    const Rectf rect{0.0f, 0.0f, 320.0f, 200.0f};
    generator.GetTextOffset(rect);
    for (int32_t index : {-5, 0, 3, static_cast<int32_t>(text.length()), 70000})
        generator.GetCursorPosition(rect, index);
    generator.GetCursorIndex(rect, Vector2f(40.0f, 20.0f));
    FlushTextMeshGenerators();
    DeleteObjectUnderLock(element);
    return 0;
}
