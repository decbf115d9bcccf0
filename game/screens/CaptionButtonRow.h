#pragma once

// CaptionButtonRow: a row of a free text, two captions with their sprites
// and two message buttons. Its texts, the captions' and buttons' showing and
// the buttons' messages are set by message; it lays the captions and
// sprites out from the right end at x = 0 when it starts and when asked.

#include "scriptapi/Component.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class CaptionButtonRow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CaptionButtonRow, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void SetText(brisol::Ref<brisol::String> text);
    // which 0 is the left caption, 1 the right one; any other changes nothing.
    void SetCaption(brisol::Ref<brisol::String> text, bool show, int32_t which);
    void SetFirstButtonActive(bool active);
    void SetSecondButtonActive(bool active);
    void SetFirstButtonMessage(brisol::Ref<OrvexEngine::GameObject> target, brisol::Ref<brisol::String> functionName);
    void SetSecondButtonMessage(brisol::Ref<OrvexEngine::GameObject> target, brisol::Ref<brisol::String> functionName);
    void Layout();

    brisol::Ref<Toolkit::UITextLabel> mainLabel;
    brisol::Ref<Toolkit::UITextLabel> leftLabel;
    brisol::Ref<Toolkit::UIWidget> leftIcon;
    brisol::Ref<Toolkit::UITextLabel> rightLabel;
    brisol::Ref<Toolkit::UIWidget> rightIcon;
    brisol::Ref<OrvexEngine::Component> firstButton;
    brisol::Ref<OrvexEngine::Component> secondButton;

private:
    static void SetButtonActive(const brisol::Ref<OrvexEngine::Component>& button, bool active);
    static void SetButtonMessage(const brisol::Ref<OrvexEngine::Component>& button,
                                 const brisol::Ref<OrvexEngine::GameObject>& target,
                                 const brisol::Ref<brisol::String>& functionName);
};
} // namespace Game
