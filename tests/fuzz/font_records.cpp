// A font as a file would hold it, in arbitrary bytes read against the class's
// own layout by the safe reader: bitmap or dynamic, any table, kerning,
// embedded typeface bytes, names, sizes, padding and spacing. The font is
// then awoken and asked for the characters of a short text, the way layout
// asks: cached at a size, looked up, measured. The first input byte picks the
// request's size and style. Nothing may crash or read out of bounds.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"

namespace
{
void SetUpFontClasses()
{
    static const bool done = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterTextClasses();
        BuildClassDerivationMatrix();
        Font::InitializeClass();
        return true;
    }();
    (void)done;
}

// The layout today's fonts are stored in.
const TypeTree& FontTypeTree()
{
    static const TypeTree tree = []
    {
        TypeTree generated;
        Object* font = Object::Produce(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(*font, generated, 0);
        DeleteObjectUnderLock(font);
        return generated;
    }();
    return tree;
}

void ReadFont(Font& font, const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(FontTypeTree().Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "Font", nullptr, true) != SafeReadTransfer::kNotFound)
    {
        font.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpFontClasses();
    fuzz::InputBytes input(data, size);
    const uint8_t control = input.TakeByte();
    const int32_t requestSize = (control & 0x3F) * 9;
    const int32_t requestStyle = control >> 6;

    auto* font = static_cast<Font*>(Object::Produce(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    texture->Reset();
    ReadFont(*font, input.Rest(), input.RestSize());
    font->SetTexture(texture);
    font->AwakeFromLoad(kDidLoadFromDisk);

    static const char16_t kText[] = u"Font \x00e9\x0141\t\x2014<b>W</b>";
    const int32_t length = static_cast<int32_t>(std::size(kText) - 1);
    font->CacheFontForText(kText, length, requestSize, 1.0f, requestStyle, {});
    for (char16_t c : kText)
    {
        font->GetCharacterRenderInfo(c, requestSize, requestStyle);
        font->GetCharacterAdvance(c, requestSize, requestStyle);
        font->HasCharacter(c, 0, 0);
    }
    font->GetKerning('F', 'o');
    font->GetCharacterCountThatFits(kText, length, 100.0f, 0, 0);
    font->GetTexture();

    DeleteObjectUnderLock(font);
    DeleteObjectUnderLock(texture);
    return 0;
}
