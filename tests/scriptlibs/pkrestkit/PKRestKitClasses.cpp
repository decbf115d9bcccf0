/*
 * Registers the tests' classes by name and implements the Listener handlers. Tests search log
 * messages for names such as "PKRestKitTests.Listener.OnText", so the texts given here must stay
 * in step with them.
 */
#include "tests/scriptlibs/pkrestkit/PKRestKitFixture.h"

namespace PKRestKitTests
{
BRISOL_REGISTER(SampleManager, "Bilm", "PKRestKitTests")
void SampleManager::Bind(brisol::ClassBuilder<SampleManager>& c)
{
    c.Method<&SampleManager::Awake>("Awake");
}

BRISOL_REGISTER(AbstractManager, "Bilm", "PKRestKitTests")
void AbstractManager::Bind(brisol::ClassBuilder<AbstractManager>& c)
{
    // The C++ class could be instantiated; this flag is what marks it abstract for the class
    // library.
    c.Flags(brisol::kClassAbstract);
}

BRISOL_REGISTER(TextHandler, "Bilm", "PKRestKitTests")
void TextHandler::Bind(brisol::ClassBuilder<TextHandler>&) {}

BRISOL_REGISTER(Listener, "Bilm", "PKRestKitTests")
void Listener::Bind(brisol::ClassBuilder<Listener>& c)
{
    c.Field("victim", &Listener::victim, brisol::kFieldPrivate);
    c.Method<&Listener::OnText>("OnText");
    c.Method<&Listener::OnTextStatic>("OnTextStatic");
}

void Listener::OnText(Ref<brisol::String> text)
{
    // The text is noted before anything is destroyed. What goes then is the victim's whole object,
    // not just its component.
    heard.push_back(brisol::StringToUTF8(get_gameObject()->get_name().Get()) + ":" +
                    brisol::StringToUTF8(text.Get()));
    if (victim)
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(victim->get_gameObject().Get()));
}

void Listener::OnTextStatic(Ref<brisol::String> text)
{
    heard.push_back("static:" + brisol::StringToUTF8(text.Get()));
}
} // namespace PKRestKitTests
