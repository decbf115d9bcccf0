#pragma once

// OrvexEngine.GUIContent: what a control shows (text, image, tooltip). Native
// code reads the three fields in this order. The temporaries let calls that
// take a plain string or texture reuse one object; each is valid only until
// the next Temp of its kind.

#include "platform/brisol/Registration.h"
#include "scriptapi/Texture.h"

namespace OrvexEngine
{

class GUIContent : public brisol::Object
{
    BRISOL_CLASS(GUIContent, brisol::Object)

public:
    void ctor();
    void ctor(Ref<brisol::String> text);
    // Null raises NullReferenceException.
    void ctor(Ref<GUIContent> other);

    Ref<brisol::String> get_text() { return m_Text; }
    void set_text(Ref<brisol::String> value) { m_Text = std::move(value); }
    Ref<Texture> get_image() { return m_Image; }
    void set_image(Ref<Texture> value) { m_Image = std::move(value); }
    Ref<brisol::String> get_tooltip() { return m_Tooltip; }
    void set_tooltip(Ref<brisol::String> value) { m_Tooltip = std::move(value); }

    // The empty content, which GUI calls compare against by reference.
    static Ref<GUIContent> get_none();
    static Ref<GUIContent> Temp(Ref<brisol::String> text);
    static Ref<GUIContent> Temp(Ref<Texture> image);
    // Run at the end of every GUI event, so the temporaries keep nothing alive.
    static void ClearTemps();

    Ref<brisol::String> m_Text;
    Ref<Texture> m_Image;
    Ref<brisol::String> m_Tooltip;

private:
    static void StaticConstructor();
};

} // namespace OrvexEngine
