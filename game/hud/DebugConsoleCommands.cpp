// The console's own commands: configuration values at the console's layer,
// the time scale, unused assets and a debug light.

#include "game/common/DebugConsoleNames.h"
#include "game/data/GameConfig.h"
#include "game/hud/DebugConsole.h"
#include "game/hud/DebugConsoleLine.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Light.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <array>
#include <string>

namespace Game
{
using brisol::Ref;
using brisol::String;
namespace Names = DebugConsoleNames;

namespace
{
// A directional light depends on its rotation and not its position, so only angles are set when it
// is created.
const OrvexEngine::Vector3 kLightAngles{50.0f, -30.0f, 0.0f};
constexpr float kLightIntensity = 0.5f;

Ref<String> Text(const char16_t* text)
{
    return brisol::NewString(std::u16string(text));
}

// The raw pointers in parts stay valid because the caller's list holds the references until this
// call returns. The joined text replaces the whole console text, including the command that was
// typed.
void Show(std::initializer_list<Ref<String>> pieces)
{
    std::vector<const String*> parts;
    for (const Ref<String>& piece : pieces)
        parts.push_back(piece.Get());
    DebugConsole::set_consoleText(brisol::Concat(parts));
}

// Needs a line of at least three words; the setters check that before they get here.
void ShowSet(const DebugConsoleLine& words)
{
    Show({Text(Names::kSetConfirmation), words.Word(1), Text(Names::kSetSeparator), words.Word(2)});
}

bool Is(const Ref<String>& word, const char16_t* text)
{
    return brisol::StringEquals(word.Get(), Text(text).Get());
}

Ref<OrvexEngine::Light> LightOf(const Ref<OrvexEngine::GameObject>& object)
{
    return object->GetComponent<OrvexEngine::Light>();
}
} // namespace

// The table must be static because the returned span only points at it. The names must be lower
// case to match the lowered lines, and a new command needs both an entry here and a declaration in
// the class.
DebugConsole::CommandTable DebugConsole::BaseCommands()
{
    static constexpr std::array<Command, 7> kTable{{
        {u"commands", &DebugConsole::commands},
        {u"setbool", &DebugConsole::setbool},
        {u"setint", &DebugConsole::setint},
        {u"setfloat", &DebugConsole::setfloat},
        {u"timescale", &DebugConsole::timescale},
        {u"unload", &DebugConsole::unload},
        {u"light", &DebugConsole::light},
    }};
    return kTable;
}

// Calls the base command directly rather than through Execute, so a subclass entry named light
// doesn't affect it, and a script exception is not turned into console text here.
void DebugConsole::SetLight(bool on)
{
    light(Text(on ? Names::kLightOnLine : Names::kLightOffLine));
}

bool DebugConsole::commands(Ref<String>)
{
    std::u16string text = Names::kCommandsHeader;
    // The set is sorted, so a plain console lists commands, light, setbool, setfloat, setint,
    // timescale and unload in that order, each followed by a space.
    for (const std::u16string& name : GetAllCommands())
        text += name + u" ";
    set_consoleText(brisol::NewString(text));
    return true;
}

bool DebugConsole::setbool(Ref<String> line)
{
    const DebugConsoleLine words(line.Get());
    // The count includes the command's own name: a setbool line needs the name, a key in word 1
    // and a value in word 2. Further words are ignored.
    if (words.Count() < 3)
    {
        set_consoleText(Text(Names::kSetBoolUsage));
        return false;
    }
    const Ref<String> value = words.Word(2);
    // Only the two exact words are accepted. After this test, a value that isn't the true word
    // must be the false word, so the single comparison in the SetBool call is enough.
    if (!Is(value, Names::kTrueWord) && !Is(value, Names::kFalseWord))
    {
        Show({Text(Names::kBadBoolPrefix), value, Text(Names::kBadBoolSuffix)});
        return false;
    }
    GameConfig::SetBool(DebugConsoleLine::Utf8(words.Word(1).Get()), Is(value, Names::kTrueWord),
                        Names::kConsoleLayer);
    ShowSet(words);
    return true;
}

bool DebugConsole::setint(Ref<String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 3)
    {
        set_consoleText(Text(Names::kSetIntUsage));
        return false;
    }
    // The test is on the optional and not on the number, so a value of 0 is stored like any other.
    // Text that doesn't parse leaves the configuration unchanged and is quoted in the message.
    if (const std::optional<int32_t> value = DebugConsoleLine::ParseInt(words.Word(2).Get()))
    {
        GameConfig::SetInt(DebugConsoleLine::Utf8(words.Word(1).Get()), *value, Names::kConsoleLayer);
        ShowSet(words);
    }
    else
        Show({Text(Names::kBadNumberPrefix), words.Word(2), Text(Names::kIntSuffix)});
    return true;
}

bool DebugConsole::setfloat(Ref<String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 3)
    {
        set_consoleText(Text(Names::kSetFloatUsage));
        return false;
    }
    // Works as in setint, but the value may have a fraction: 0.5 is stored here, and the float
    // overload of the configuration call receives it.
    if (const std::optional<float> value = DebugConsoleLine::ParseFloat(words.Word(2).Get()))
    {
        GameConfig::SetFloat(DebugConsoleLine::Utf8(words.Word(1).Get()), *value, Names::kConsoleLayer);
        ShowSet(words);
    }
    else
        Show({Text(Names::kBadNumberPrefix), words.Word(2), Text(Names::kFloatSuffix)});
    return true;
}

bool DebugConsole::timescale(Ref<String> line)
{
    const DebugConsoleLine words(line.Get());
    // One argument is enough here, so the limit is two words where the setters need three.
    if (words.Count() < 2)
    {
        set_consoleText(Text(Names::kTimeScaleUsage));
        return false;
    }
    const std::optional<float> value = DebugConsoleLine::ParseFloat(words.Word(1).Get());
    // The time scale is left as it was when the word can't be read as a number. On success no
    // message is written, so the typed line stays in the text area and can be edited and run
    // again.
    if (!value)
    {
        Show({Text(Names::kBadTimeScalePrefix), words.Word(1), Text(Names::kBadTimeScaleSuffix)});
        return false;
    }
    // The engine refuses a scale outside what it can run, with its own error.
    OrvexEngine::Time::set_timeScale(*value);
    return true;
}

// The line is ignored, so words after the command name have no effect.
bool DebugConsole::unload(Ref<String>)
{
    OrvexEngine::Resources::UnloadUnusedAssets();
    brisol::GC::Collect();
    set_consoleText(Text(Names::kUnloadDone));
    return true;
}

// The light is found by its object name on each call instead of being kept in a field, so there is
// no reference to go stale when the object is destroyed.
bool DebugConsole::light(Ref<String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        set_consoleText(Text(Names::kLightUsage));
        return false;
    }
    const Ref<String> name = brisol::NewStringFromUTF8(Names::kLightObjectName);
    const Ref<OrvexEngine::GameObject> existing = OrvexEngine::GameObject::Find(name);
    if (Is(words.Word(1), Names::kOnWord))
    {
        if (!existing)
        {
            // The object gets the same name that Find looks for, which is what lets a later on or
            // off reach this light instead of creating a second one.
            const Ref<OrvexEngine::GameObject> created = brisol::New<OrvexEngine::GameObject>(name);
            created->get_transform()->set_localEulerAngles(kLightAngles);
            const Ref<OrvexEngine::Light> lamp = created->AddComponent<OrvexEngine::Light>();
            lamp->set_type(OrvexEngine::LightType::Directional);
            lamp->set_intensity(kLightIntensity);
            return true;
        }
        // An object of that name may carry no Light; then nothing changes and the command still
        // answers true.
        if (const Ref<OrvexEngine::Light> lamp = LightOf(existing))
            lamp->set_enabled(true);
        return true;
    }
    if (Is(words.Word(1), Names::kOffWord))
    {
        if (!existing)
        {
            set_consoleText(Text(Names::kLightNotFound));
            return true;
        }
        // Only the component is disabled, so the object keeps its angles and intensity for the
        // next time the light is switched on.
        if (const Ref<OrvexEngine::Light> lamp = LightOf(existing))
            lamp->set_enabled(false);
        return true;
    }
    // Reached when the second word is neither on nor off; the light is left as it is.
    set_consoleText(Text(Names::kLightUsage));
    return false;
}
} // namespace Game
