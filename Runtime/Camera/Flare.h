#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Textures/Texture.h"

template <>
struct SerializeTraits<FlareElement>
{
    static const char* GetTypeString() { return "FlareElement"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    static void Transfer(FlareElement& element, TransferFunction& transfer)
    {
        transfer.Transfer(element.imageIndex, "m_ImageIndex");
        transfer.Transfer(element.position, "m_Position");
        transfer.Transfer(element.size, "m_Size");
        transfer.Transfer(element.color, "m_Color");
        transfer.Transfer(element.useLightColor, "m_UseLightColor");
        transfer.Transfer(element.rotate, "m_Rotate");
        transfer.Transfer(element.zoom, "m_Zoom");
        transfer.Transfer(element.fade, "m_Fade");
        transfer.Align();
    }
};

// A lens-flare asset: the images a light's flare draws along the line through
// the centre of the view, cut from one texture by its layout. Lights name it;
// the flare rendering reads it through the flare lookup its class start-up
// installs.
class Flare : public NamedObject
{
    ORVEX_DECLARE_CLASS(Flare, NamedObject, ClassID::Flare, false)
    ORVEX_DECLARE_SERIALIZE(Flare)
public:
    Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();

    const FlareDescription& GetDescription() const { return m_Description; }
    FlareDescription& GetDescription() { return m_Description; }

private:
    FlareDescription m_Description;
};

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Description.texture, "m_FlareTexture");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Description.textureLayout, "m_TextureLayout");
    transfer.Transfer(m_Description.elements, "m_Elements");
    transfer.Transfer(m_Description.useFog, "m_UseFog");
    transfer.Align();
}
