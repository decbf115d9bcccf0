/*
 * Prepares each test of the kit: registers the classes, starts the player and clears what earlier
 * tests left in the static members. Tests then act through the kit and read the outcome from
 * SampleManager::awakened, Listener::heard and the captured log.
 */
#pragma once

// The plugin support library on a stepped player, with managers and
// listeners of the tests' own and the engine log captured.

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace PKRestKitTests
{
using brisol::Ref;

class SampleManager : public ScriptLibs::ManagerBase
{
    BRISOL_CLASS(SampleManager, ScriptLibs::ManagerBase)

public:
    void Awake() { ++awakened; }
    static inline int awakened = 0;
};

// No component of it can be made.
class AbstractManager : public ScriptLibs::ManagerBase
{
    BRISOL_CLASS(AbstractManager, ScriptLibs::ManagerBase)
};

// Its registered parent is the multicast delegate, which lets several handlers be combined into
// one list.
class TextHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(TextHandler, brisol::MulticastDelegate)
};

// Notes each text it hears under its object's name, and may destroy another
// listener while it is being called.
class Listener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Listener, OrvexEngine::MonoBehaviour)

public:
    void OnText(Ref<brisol::String> text);
    static void OnTextStatic(Ref<brisol::String> text);

    // Destroyed by OnText after the text is noted; null, the default, means that the listener
    // destroys nothing.
    Ref<Listener> victim;
    static inline std::vector<std::string> heard;
};

class PKRestKitFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Registered from bases to derived classes: the engine's, then the kit's, then the tests'
        // own, which build on both.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptLibs::RegisterPKRestKitClasses();
        brisol::RegisterClasses<SampleManager, AbstractManager, TextHandler, Listener>();
        FrameFixture::SetUp();
        // Cleared after the base SetUp, so nothing that happens while the player starts is
        // counted; the same goes for the messages taken from the log.
        SampleManager::awakened = 0;
        Listener::heard.clear();
        m_Log.Take();
    }
    void TearDown() override
    {
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    // Asks the engine whether the object is alive. A destroyed object gives false although the
    // reference itself is not null.
    static bool Exists(const Ref<OrvexEngine::Object>& object) { return OrvexEngine::Object::op_Implicit(object); }
    static std::string Name(const Ref<OrvexEngine::Object>& object)
    {
        return brisol::StringToUTF8(object->get_name().Get());
    }

    Ref<Listener> MakeListener(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(Text(name))->AddComponent<Listener>();
    }

    // Takes the whole log and drops messages of other types. After asking for errors, a request
    // for warnings finds only those logged since.
    std::vector<std::string> MessagesOfType(LogType type)
    {
        std::vector<std::string> messages;
        for (const LogCapture::Entry& entry : m_Log.Take())
            if (entry.type == type)
                messages.push_back(entry.message);
        return messages;
    }

    LogCapture m_Log;
};
} // namespace PKRestKitTests
