/*
 * Turns the messages that reach a test object into text entries in one shared log, which tests can
 * then compare. Bind exposes the handlers by message name; they format their argument and pass it
 * to Record, which appends the entry and may then destroy an object.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "platform/brisol/String.h"
#include "toolkit/UICamera.h"

#include <cstdio>

namespace ToolkitEvents
{

std::vector<std::string>& Log()
{
    // Created on the first call and kept until the program ends, so entries outlive a test unless
    // the log is cleared.
    static std::vector<std::string> log;
    return log;
}

BRISOL_REGISTER_NAMED(EventLog, "Bilm", "Game", "ToolkitEventLog")
void EventLog::Bind(brisol::ClassBuilder<EventLog>& c)
{
    c.Field("clickUnlessMoved", &EventLog::clickUnlessMoved);
    c.Method<&EventLog::OnHover>("OnHover");
    c.Method<&EventLog::OnPress>("OnPress");
    c.Method<&EventLog::OnSelect>("OnSelect");
    c.Method<&EventLog::OnClick>("OnClick");
    c.Method<&EventLog::OnDoubleClick>("OnDoubleClick");
    c.Method<&EventLog::OnDrag>("OnDrag");
    c.Method<&EventLog::OnDrop>("OnDrop");
    c.Method<&EventLog::OnKey>("OnKey");
    c.Method<&EventLog::OnInput>("OnInput");
    c.Method<&EventLog::OnActivate>("OnActivate");
    c.Method<&EventLog::OnSliderChange>("OnSliderChange");
}

void EventLog::OnDrop(brisol::Ref<OrvexEngine::GameObject> other)
{
    Record("OnDrop", other ? brisol::StringToUTF8(other->get_name().Get()) : "null");
}

void EventLog::OnDrag(OrvexEngine::Vector2 delta)
{
    char text[64];
    // %g drops trailing zeros: a delta of (3, -4.5) is logged as "3,-4.5".
    std::snprintf(text, sizeof(text), "%g,%g", delta.x, delta.y);
    Record("OnDrag", text);
}

void EventLog::OnInput(brisol::Ref<brisol::String> text)
{
    Record("OnInput", brisol::StringToUTF8(text.Get()));
}

void EventLog::Record(const char* message, const std::string& argument)
{
    // Only the press going down sets the mode, and it needs a current touch, since currentTouch is
    // dereferenced.
    if (clickUnlessMoved && std::string(message) == "OnPress" && argument == "true")
        (*Toolkit::UICamera::currentTouch)->clickMode = Toolkit::ClickMode::UnlessMoved;
    std::string entry = brisol::StringToUTF8(get_gameObject()->get_name().Get()) + ":" + message;
    if (!argument.empty())
        entry += "(" + argument + ")";
    // The entry is built and stored before any destruction, while the object's name can still be
    // read.
    Log().push_back(entry);
    // An empty destroyAt matches no message. The object destroyed may be this one, so nothing may
    // use it after this call.
    if (destroyAt == message)
        OrvexEngine::Object::DestroyImmediate(destroyed ? destroyed : get_gameObject());
}

} // namespace ToolkitEvents
