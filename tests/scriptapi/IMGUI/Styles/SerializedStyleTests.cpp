/*
 * Checks that GUIStyle fields of a script component survive serialization. A filled panel is
 * written to bytes and read into a new panel, either directly in field order or through a type
 * tree that describes the stored layout, and the native records are then compared value by value.
 * The helpers share TransferScriptFields, so writing, reading and tree generation walk the same
 * fields. Other tests look at the tree itself, at the script handles after a read, and at data
 * that lacks the field.
 */
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/MonoBehaviour.h"
#include "tests/scriptapi/IMGUI/Styles/StyleFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace Game
{
// A component with a style field and a style array, as a game script has them.
class StyledPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StyledPanel, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<OrvexEngine::GUIStyle> style;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::GUIStyle>> styles;
};

BRISOL_REGISTER(StyledPanel, "Bilm", "Game")
void StyledPanel::Bind(brisol::ClassBuilder<StyledPanel>& c)
{
    // Registers the fields for the transfers. The names given here are the ones that appear in the
    // type tree, where the tests look up "style".
    c.Field("style", &StyledPanel::style).Field("styles", &StyledPanel::styles);
}
} // namespace Game

namespace
{
using brisol::Ref;
using Game::StyledPanel;

// Searches the direct children only and gives a null iterator when no name matches, so callers
// check IsNull before going deeper.
TypeTreeIterator Child(TypeTreeIterator parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.Next())
    {
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    }
    return {};
}

// Every serialized value set to something other than its initial value.
void Fill(::GUIStyle& style, int32_t seed, int32_t textureID, int32_t fontID)
{
    // The seed makes two filled styles differ, so that a mix-up between the single field and an
    // array element is noticed.
    const float f = static_cast<float>(seed);
    style.m_Name = "style " + std::to_string(seed);
    for (int32_t index = 0; index < kGUIStyleStateCount; ++index)
    {
        GUIStyleState& state = *style.GetStyleStatePtr(index);
        state.m_Background.instanceID = textureID;
        // Red depends on the index, so states read back in the wrong order do not compare equal.
        // With seed 1, state 3 gets a red of 0.3 and a blue of 0.1.
        state.m_TextColor = ColorRGBAf(0.1f * static_cast<float>(index), 0.5f, f / 10.0f, 0.75f);
    }
    // The values vary by index and by side. Seed 1 and index 2 give left 3, right -2, top 4 and
    // bottom 7, so swapped sides or swapped offsets are caught.
    for (int32_t index = 0; index < kGUIStyleRectOffsetCount; ++index)
        *style.GetRectOffsetPtr(index) = RectOffsetRecord{seed + index, -index, 2 * index, 7};
    style.m_Font.instanceID = fontID;
    style.m_FontSize = 13 + seed;
    style.m_FontStyle = 2;
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 3;
    style.m_ContentOffset = Vector2f(1.5f, -2.5f);
    style.m_FixedWidth = 40.0f + f;
    style.m_FixedHeight = 20.0f;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
}

// Compares field by field, so a failure names the value that was lost. A new serialized value
// needs a line here and one in Fill, or losing it would go unnoticed.
void ExpectSameStoredValues(const ::GUIStyle& a, const ::GUIStyle& b)
{
    EXPECT_EQ(a.m_Name, b.m_Name);
    for (int32_t index = 0; index < kGUIStyleStateCount; ++index)
    {
        EXPECT_EQ(a.GetStyleStatePtr(index)->m_Background, b.GetStyleStatePtr(index)->m_Background) << index;
        EXPECT_EQ(a.GetStyleStatePtr(index)->m_TextColor, b.GetStyleStatePtr(index)->m_TextColor) << index;
    }
    for (int32_t index = 0; index < kGUIStyleRectOffsetCount; ++index)
    {
        const RectOffsetRecord& x = *a.GetRectOffsetPtr(index);
        const RectOffsetRecord& y = *b.GetRectOffsetPtr(index);
        EXPECT_EQ(std::tie(x.left, x.right, x.top, x.bottom), std::tie(y.left, y.right, y.top, y.bottom)) << index;
    }
    EXPECT_EQ(a.m_Font, b.m_Font);
    EXPECT_EQ(a.m_FontSize, b.m_FontSize);
    EXPECT_EQ(a.m_FontStyle, b.m_FontStyle);
    EXPECT_EQ(a.m_Alignment, b.m_Alignment);
    EXPECT_EQ(a.m_WordWrap, b.m_WordWrap);
    EXPECT_EQ(a.m_RichText, b.m_RichText);
    EXPECT_EQ(a.m_TextClipping, b.m_TextClipping);
    EXPECT_EQ(a.m_ImagePosition, b.m_ImagePosition);
    EXPECT_EQ(a.m_ContentOffset, b.m_ContentOffset);
    EXPECT_EQ(a.m_FixedWidth, b.m_FixedWidth);
    EXPECT_EQ(a.m_FixedHeight, b.m_FixedHeight);
    EXPECT_EQ(a.m_StretchWidth, b.m_StretchWidth);
    EXPECT_EQ(a.m_StretchHeight, b.m_StretchHeight);
}

// Holds the write, read and tree helpers, plus a texture and a font that exist as real objects, so
// the instance IDs stored in a style can be resolved again after reading.
class SerializedStyleTest : public StyleTest
{
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, as the panel has to be a known class before a test
        // creates one.
        brisol::RegisterClasses<StyledPanel>();
        StyleTest::SetUp();
        texture = Make<Texture2D>();
        font = Make<Font>();
    }

    Ref<StyledPanel> MakeFilledPanel()
    {
        Ref<StyledPanel> panel = brisol::New<StyledPanel>();
        panel->style = brisol::New<OrvexEngine::GUIStyle>();
        Fill(NativeOf(panel->style), 1, texture->GetInstanceID(), font->GetInstanceID());
        panel->styles = brisol::NewArray(OrvexEngine::GUIStyle::StaticClass(), 2);
        Ref<OrvexEngine::GUIStyle> element = brisol::New<OrvexEngine::GUIStyle>();
        // The element uses another seed and no font (ID 0), so it differs from the single style
        // field. The second array slot stays null on purpose, to cover how a null element is
        // written.
        Fill(NativeOf(element), 2, texture->GetInstanceID(), 0);
        panel->styles->SetObject(0, element.Get());
        return panel;
    }

    static dynamic_array<uint8_t> Write(brisol::Object* instance)
    {
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer(kNoTransferInstructionFlags);
        transfer.GetCachedWriter().InitWrite(provider);
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        // Completes the write through the cache, so it has to come before the bytes are returned.
        EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
        return bytes;
    }

    // Reads the fields in the order Write stored them, with no names or tree to go by. The
    // instance must therefore be of the class the bytes were written from.
    static void Read(const dynamic_array<uint8_t>& bytes, brisol::Object* instance)
    {
        MemoryCacheReader provider(bytes);
        StreamReadTransfer transfer(kNoTransferInstructionFlags);
        transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.GetCachedReader().End();
    }

    static void GenerateTree(brisol::Object* instance, TypeTree& tree)
    {
        static const char native[16] = {};
        TypeTreeGenTransfer transfer(tree, kNoTransferInstructionFlags, native, sizeof(native));
        // Opens the root node under which the script fields are placed. It has to be closed by
        // EndTransfer after the fields, and SafeRead opens the same "Base" node by name.
        transfer.BeginTransfer("Base", instance->GetClass()->GetName(), nullptr, kNoTransferMetaFlags);
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.EndTransfer();
    }

    static void SafeRead(const dynamic_array<uint8_t>& bytes, const TypeTree& stored, brisol::Object* instance)
    {
        MemoryCacheReader provider(bytes);
        SafeReadTransfer transfer;
        // Gives the reader the stored tree to match fields against, so a field is found by its
        // description and not by its position alone.
        transfer.SetupForReading(stored.Root(), 0, bytes.size(), kNoTransferInstructionFlags, kMemBaseObject)
            .InitRead(provider, 0, bytes.size());
        SafeReadConverter converter = nullptr;
        // A failed assertion leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_NE(transfer.BeginTransfer("Base", instance->GetClass()->GetName(), &converter, true), 0);
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.EndTransfer();
        transfer.GetCachedReader().End();
    }

    Texture2D* texture = nullptr;
    Font* font = nullptr;
};

TEST_F(SerializedStyleTest, AStyleFieldAndAStyleArrayKeepEveryValueThroughAStreamWriteAndRead)
{
    Ref<StyledPanel> written = MakeFilledPanel();
    const dynamic_array<uint8_t> bytes = Write(written.Get());

    Ref<StyledPanel> read = brisol::New<StyledPanel>();
    Read(bytes, read.Get());
    // Stops the test before NativeOf is applied to a style that was not created by the read.
    ASSERT_FALSE(read->style.IsNull());
    ExpectSameStoredValues(NativeOf(read->style), NativeOf(written->style));
    ASSERT_EQ(read->styles->GetLength(), 2u);
    ExpectSameStoredValues(NativeOf(brisol::RefCast<OrvexEngine::GUIStyle>(read->styles->GetObject(0))),
                           NativeOf(brisol::RefCast<OrvexEngine::GUIStyle>(written->styles->GetObject(0))));
    // The null element was written as the initial style and reads as one.
    Ref<OrvexEngine::GUIStyle> second = brisol::RefCast<OrvexEngine::GUIStyle>(read->styles->GetObject(1));
    ASSERT_FALSE(second.IsNull());
    // The initial style stretches in width and has opaque black text. Fill sets neither, so these
    // values cannot come from the filled element next to it.
    EXPECT_TRUE(NativeOf(second).m_StretchWidth);
    EXPECT_EQ(NativeOf(second).m_Normal.m_TextColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(SerializedStyleTest, AReadStyleRefreshesItsStateHandlesAndFont)
{
    Ref<StyledPanel> written = MakeFilledPanel();
    const dynamic_array<uint8_t> bytes = Write(written.Get());
    Ref<StyledPanel> read = brisol::New<StyledPanel>();
    Read(bytes, read.Get());
    // The fields are looked at directly, not through get_normal, to show that the read itself left
    // the handle in place and pointing into the new record.
    ASSERT_FALSE(read->style->m_Normal.IsNull());
    EXPECT_EQ(read->style->m_Normal->m_NativeHandle, &NativeOf(read->style).m_Normal);
    ASSERT_FALSE(read->style->m_Normal->m_Background.IsNull());
    // Goes from the script reference back to the native object, which shows that the stored ID was
    // resolved to the fixture's texture.
    EXPECT_EQ(ScriptingObjectGetNativePtr(read->style->m_Normal->m_Background.Get()), texture);
    EXPECT_EQ(ScriptingObjectGetNativePtr(read->style->m_FontInternal.Get()), font);
}

TEST_F(SerializedStyleTest, ASafeReadThroughTheStoredTreeKeepsEveryValue)
{
    Ref<StyledPanel> written = MakeFilledPanel();
    TypeTree tree;
    // The tree is made from the same panel as the bytes, so the two describe one layout.
    GenerateTree(written.Get(), tree);
    const dynamic_array<uint8_t> bytes = Write(written.Get());

    Ref<StyledPanel> read = brisol::New<StyledPanel>();
    SafeRead(bytes, tree, read.Get());
    ASSERT_FALSE(read->style.IsNull());
    ExpectSameStoredValues(NativeOf(read->style), NativeOf(written->style));
}

TEST_F(SerializedStyleTest, TheTypeTreeNamesTheStyleAndItsMembers)
{
    Ref<StyledPanel> panel = MakeFilledPanel();
    TypeTree tree;
    GenerateTree(panel.Get(), tree);
    const TypeTreeIterator style = Child(tree.Root(), "style");
    ASSERT_FALSE(style.IsNull());
    EXPECT_STREQ(style.GetType(), "GUIStyle");
    const TypeTreeIterator normal = Child(style, "m_Normal");
    ASSERT_FALSE(normal.IsNull());
    EXPECT_STREQ(normal.GetType(), "GUIStyleState");
    EXPECT_STREQ(Child(normal, "m_Background").GetType(), "PPtr<Texture2D>");
    EXPECT_STREQ(Child(style, "m_Font").GetType(), "PPtr<Font>");
    // Masks the flags first, so the check concerns this one bit and others may be set beside it.
    EXPECT_EQ(Child(style, "m_ContentOffset").GetNode().m_MetaFlag & 0x200000u, 0x200000u);
}

TEST_F(SerializedStyleTest, DataWithoutTheStyleFieldLeavesItsObjectUntouched)
{
    Ref<StyledPanel> panel = MakeFilledPanel();
    // A tree and bytes of a class without the field: a plain empty record.
    TypeTree empty;
    {
        static const char native[16] = {};
        TypeTreeGenTransfer transfer(empty, kNoTransferInstructionFlags, native, sizeof(native));
        transfer.BeginTransfer("Base", "StyledPanel", nullptr, kNoTransferMetaFlags);
        transfer.EndTransfer();
    }
    // A copy of the filled record, since the panel's own style is the one being read into.
    const ::GUIStyle before = NativeOf(panel->style);
    Ref<OrvexEngine::GUIStyleState> handle = panel->style->get_normal();
    // The tree has a root without children and there are no bytes at all, so nothing matches the
    // panel's fields. The filled values must stay, and so must the state object handed out
    // earlier.
    SafeRead(dynamic_array<uint8_t>(), empty, panel.Get());
    ExpectSameStoredValues(NativeOf(panel->style), before);
    EXPECT_EQ(panel->style->get_normal().Get(), handle.Get());
}

} // namespace
