// Text inputs fed by the event camera on a desktop player: the typed text of
// each frame (Input.inputString) arrives as OnInput on the selection.
#include "tests/toolkit/EventFrameFixture.h"
#include "tests/toolkit/FontFrameFixture.h"

#include "toolkit/UIInput.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Vector3;
using Toolkit::UICamera;
using Toolkit::UIInput;

class TypingOnADesktop : public EventFrameFixture
{
protected:
    int Platform() override { return 1; }

    Ref<UIInput> MakeField(Toolkit::InputValidation logic)
    {
        // The input and its validator share this object, which is the one that gets selected; the
        // label is a child with a scale of its own.
        Ref<OrvexEngine::GameObject> field = AddTarget("field", 0.0f, 0.0f);
        Ref<OrvexEngine::GameObject> text = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("text"));
        text->get_transform()->set_parent(field->get_transform());
        text->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
        Ref<Toolkit::UITextLabel> label = text->AddComponent<Toolkit::UITextLabel>();
        label->set_font(MakeHandBuiltFont(material, "font", 10));
        label->set_maxLineCount(1);
        Ref<UIInput> input = field->AddComponent<UIInput>();
        field->AddComponent<Toolkit::UIInputValidator>()->logic = logic;
        return input;
    }
    std::string Typed(const Ref<UIInput>& input) { return input->get_text()->ToUTF8(); }
};

TEST_F(TypingOnADesktop, TheSelectedInputTakesEachFramesTypedTextThroughItsValidatorAndLimit)
{
    MakeUICamera();
    Ref<UIInput> input = MakeField(Toolkit::InputValidation::Name);
    Settle();
    // Typed text goes to the selected object, so without a selection the field would receive
    // nothing.
    UICamera::set_selectedObject(input->get_gameObject());
    driver->Type("john ");
    Step();
    // The second piece is added to the first. The validator raises the j at the start and the o
    // after the space but leaves the n after the apostrophe, giving "John O'neil".
    driver->Type("o'neil");
    Step();
    EXPECT_EQ(Typed(input), "John O'neil");

    // The limit holds for the whole text and not just for new characters: the next input cuts
    // everything back to the first three.
    input->charLimit = 3;
    driver->Type("x");
    Step();
    EXPECT_EQ(Typed(input), "Joh");

    driver->Type("\n");
    Step();
    EXPECT_FALSE(input->get_selected()) << "Return is the camera's submit key";
    // Return ended the selection, so this text has no receiver and the field keeps "Joh".
    driver->Type("abc");
    Step();
    EXPECT_EQ(Typed(input), "Joh");
}

} // namespace
