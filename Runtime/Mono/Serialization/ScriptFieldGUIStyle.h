#pragma once

// The values a GUI style keeps, in their serialized order. The immediate-mode
// GUI's native GUIStyle is this record plus its drawing and measuring; the
// script-field serializer, which sits below the GUI, transfers the record
// alone, so a style field in a script component loads without the GUI's code.

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>

// A reference held as an instance id and stored as "PPtr<" + the class + ">";
// the classes themselves live above this library.
template <typename ClassName>
struct GUIStyleReference
{
    int32_t instanceID = 0;
    friend bool operator==(const GUIStyleReference&, const GUIStyleReference&) = default;
};
struct GUIStyleTexture2DName
{
    static constexpr const char* kTypeString = "PPtr<Texture2D>";
};
struct GUIStyleFontName
{
    static constexpr const char* kTypeString = "PPtr<Font>";
};
using GUIStyleTextureReference = GUIStyleReference<GUIStyleTexture2DName>;
using GUIStyleFontReference = GUIStyleReference<GUIStyleFontName>;

template <typename ClassName>
struct SerializeTraits<GUIStyleReference<ClassName>>
{
    static const char* GetTypeString() { return ClassName::kTypeString; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;

    template <class TransferFunction>
    static void Transfer(GUIStyleReference<ClassName>& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data.instanceID);
    }
};

// One visual state: 20 bytes, the background's instance id then the colour.
struct GUIStyleState
{
    GUIStyleTextureReference m_Background;
    ColorRGBAf m_TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Background);
        TRANSFER(m_TextColor);
    }
};

constexpr int32_t kGUIStyleStateCount = 8;
constexpr int32_t kGUIStyleRectOffsetCount = 4;

struct GUIStyleData
{
    std::string m_Name;
    // In index order: normal, hover, active, focused, then the four "on" states.
    GUIStyleState m_Normal, m_Hover, m_Active, m_Focused;
    GUIStyleState m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    // In index order: border, margin, padding, overflow.
    RectOffsetRecord m_Border, m_Margin, m_Padding, m_Overflow;
    GUIStyleFontReference m_Font;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    Vector2f m_ContentOffset{0.0f, 0.0f};
    // Set by scrolling text fields while they draw; never stored.
    Vector2f m_ClipOffset{0.0f, 0.0f};
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    // State 0 to 7, offset 0 to 3; null outside, so no caller reaches past
    // the record.
    GUIStyleState* GetStyleStatePtr(int32_t index)
    {
        GUIStyleState* states[kGUIStyleStateCount] = {&m_Normal,   &m_Hover,   &m_Active,   &m_Focused,
                                                      &m_OnNormal, &m_OnHover, &m_OnActive, &m_OnFocused};
        return index >= 0 && index < kGUIStyleStateCount ? states[index] : nullptr;
    }
    const GUIStyleState* GetStyleStatePtr(int32_t index) const
    {
        return const_cast<GUIStyleData*>(this)->GetStyleStatePtr(index);
    }
    RectOffsetRecord* GetRectOffsetPtr(int32_t index)
    {
        RectOffsetRecord* offsets[kGUIStyleRectOffsetCount] = {&m_Border, &m_Margin, &m_Padding, &m_Overflow};
        return index >= 0 && index < kGUIStyleRectOffsetCount ? offsets[index] : nullptr;
    }
    const RectOffsetRecord* GetRectOffsetPtr(int32_t index) const
    {
        return const_cast<GUIStyleData*>(this)->GetRectOffsetPtr(index);
    }

    // Every value, the clip offset included.
    void CopyFrom(const GUIStyleData& other) { *this = other; }

    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Name); // strings align after themselves
        TRANSFER(m_Normal);
        TRANSFER(m_Hover);
        TRANSFER(m_Active);
        TRANSFER(m_Focused);
        TRANSFER(m_OnNormal);
        TRANSFER(m_OnHover);
        TRANSFER(m_OnActive);
        TRANSFER(m_OnFocused);
        TRANSFER(m_Border);
        TRANSFER(m_Margin);
        TRANSFER(m_Padding);
        TRANSFER(m_Overflow);
        TRANSFER(m_Font);
        TRANSFER(m_FontSize);
        TRANSFER(m_FontStyle);
        TRANSFER(m_Alignment);
        TRANSFER(m_WordWrap);
        TRANSFER(m_RichText);
        transfer.Align();
        TRANSFER(m_TextClipping);
        TRANSFER(m_ImagePosition);
        // Stored styles carry the flag 0x200000 on this node.
        transfer.Transfer(m_ContentOffset, "m_ContentOffset", kMetaColor);
        TRANSFER(m_FixedWidth);
        TRANSFER(m_FixedHeight);
        TRANSFER(m_StretchWidth);
        TRANSFER(m_StretchHeight);
        transfer.Align();
    }
};

template <class Visitor>
void ForEachGUIStyleReference(GUIStyleData& style, Visitor visit)
{
    for (int32_t index = 0; index < kGUIStyleStateCount; ++index)
        visit(style.GetStyleStatePtr(index)->m_Background.instanceID);
    visit(style.m_Font.instanceID);
}
