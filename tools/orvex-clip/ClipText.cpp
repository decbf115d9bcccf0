/*
 * Turns the line-based text form of an animation clip into the curves, events and settings of an
 * AnimationClip. Each line is cut into words and goes to a handler chosen by its first word;
 * settings and events are written straight into the clip, while a curve is held back with its
 * keys. The held curve is stored when the next curve line or the end of the text arrives, since
 * the slope of a linear key depends on a neighbour that may not have been read yet. The first bad
 * line stops the parse with a message, and whatever was stored before it stays in the clip.
 */
#include "tools/orvex-clip/ClipText.h"

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/MonoScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace
{
// One line cut into words; a quoted word may hold spaces and is marked so
// an empty "" still counts.
struct Word
{
    std::string text;
    bool quoted = false;
};

// Gives no value, with `error` set, only for an unclosed quote; a blank or comment-only line gives
// an empty list, which Parse skips. A quote is special only at the start of a word: a"b c" is cut
// into a"b and c", while "a"b gives the two words a and b.
std::optional<std::vector<Word>> SplitWords(const std::string& line, std::string& error)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size())
    {
        if (line[i] == '#')
            break;
        // The cast keeps bytes above 127 from reaching isspace as negative values, which would be
        // undefined behaviour. The carriage return of a CRLF line counts as a space, so it does
        // not stick to the last bare word.
        if (std::isspace(static_cast<unsigned char>(line[i])))
        {
            ++i;
            continue;
        }
        Word word;
        if (line[i] == '"')
        {
            word.quoted = true;
            for (++i; i < line.size() && line[i] != '"'; ++i)
            {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word.text += line[i];
            }
            if (i >= line.size())
            {
                error = "a quoted text is not closed";
                return std::nullopt;
            }
            ++i;
        }
        else
        {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                word.text += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

// The whole text has to be one number: "1.5x" stops short of the end and is refused, as is an
// empty text. from_chars ignores the locale and takes no leading space or plus sign, but it does
// accept "inf" and "nan", hence the isfinite test. A refused text may still have changed `value`.
bool ParseFloat(const std::string& text, float& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Decimal digits with an optional minus sign; a number outside the int32_t range is refused, not
// wrapped.
bool ParseInt(const std::string& text, int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

enum class CurveKind
{
    Rotation,
    Euler,
    Position,
    Scale,
    Float,
};

// Sets both how many value words ParseKey expects and how many slopes ApplyTangents fills for each
// key.
size_t ComponentCount(CurveKind kind)
{
    return kind == CurveKind::Rotation ? 4 : kind == CurveKind::Float ? 1 : 3;
}

// Linear and Flat slopes are worked out in ApplyTangents once the curve is complete; Given ones
// come from the text and are left alone there.
enum class Tangents
{
    Linear,
    Flat,
    Given,
};

// Kinds with fewer than four components use the first entries of each array and leave the others
// at zero.
struct TextKey
{
    float time = 0.0f;
    float value[4] = {};
    float in[4] = {};
    float out[4] = {};
    Tangents tangents = Tangents::Linear;
};

// One shape for all kinds while the keys are collected. The attribute, classID and script are
// filled in for float curves only, and script 0 means that none was named.
struct TextCurve
{
    CurveKind kind = CurveKind::Float;
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    int32_t script = 0;
    std::vector<TextKey> keys;
};

int32_t ClassIDByName(const std::string& name)
{
#define ORVEX_MATCH_CLASS_NAME(className, id)                                                                \
    if (name == #className)                                                                                  \
        return id;
    // Expands to one comparison per entry of the class list, against the name exactly as spelled
    // there, case included. An unknown name falls through to -1, which ParseCurve reports.
    ORVEX_ENGINE_CLASS_IDS(ORVEX_MATCH_CLASS_NAME)
#undef ORVEX_MATCH_CLASS_NAME
    return -1;
}

// The first script whose class name matches wins, and 0 stands for no match, so a caller has to
// test for it before using the id.
int32_t FindScriptByClassName(const std::string& name)
{
    dynamic_array<Object*> scripts(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::MonoScript, scripts, true);
    for (Object* object : scripts)
        if (static_cast<MonoScript*>(object)->GetScriptClassName() == name)
            return object->GetInstanceID();
    return 0;
}

bool ParseWrapMode(const std::string& text, int32_t& mode)
{
    const std::pair<const char*, int32_t> names[] = {{"NoWrap", WrapMode::NoWrap},
                                                     {"ClampOnce", WrapMode::ClampOnce},
                                                     {"Repeat", WrapMode::Repeat},
                                                     {"BackAndForth", WrapMode::BackAndForth},
                                                     {"HoldLast", WrapMode::HoldLast}};
    for (const auto& [name, value] : names)
        if (text == name)
        {
            mode = value;
            return true;
        }
    return false;
}

// The slopes of keys with linear tangents point at their neighbours.
void ApplyTangents(std::vector<TextKey>& keys, size_t components)
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        TextKey& key = keys[i];
        if (key.tangents == Tangents::Given)
            continue;
        for (size_t c = 0; c < components; ++c)
        {
            float in = 0.0f;
            float out = 0.0f;
            // Flat keys skip this block and keep both slopes at 0. For linear keys (time 0, value
            // 0), (1, 1) and (3, 0), the middle key gets in = (1 - 0) / (1 - 0) = 1 and out = (0 -
            // 1) / (3 - 1) = -0.5.
            if (key.tangents == Tangents::Linear)
            {
                // Neighbouring keys may share a time, so the strict comparisons here and below
                // prevent a division by zero; the slope on that side stays 0.
                if (i > 0 && key.time > keys[i - 1].time)
                    in = (key.value[c] - keys[i - 1].value[c]) / (key.time - keys[i - 1].time);
                if (i + 1 < keys.size() && keys[i + 1].time > key.time)
                    out = (keys[i + 1].value[c] - key.value[c]) / (keys[i + 1].time - key.time);
                // An end key has no neighbour on its outer side and copies its inner slope: in the
                // example the first key gets in = 1 and the last one out = -0.5. A lone key ends
                // with 0 for both.
                if (i == 0)
                    in = out;
                if (i + 1 == keys.size())
                    out = in;
            }
            key.in[c] = in;
            key.out[c] = out;
        }
    }
}

// Changes `text` too, as the slopes are filled in there before the keys are copied. Curves are
// appended, so each list of the clip keeps the order of the text, and a curve without keys is
// stored empty.
void StoreCurve(TextCurve& text, AnimationClip& clip)
{
    ApplyTangents(text.keys, ComponentCount(text.kind));
    if (text.kind == CurveKind::Rotation)
    {
        QuaternionCurve curve;
        curve.path = text.path;
        // Also used for the slopes, where the quaternion merely holds four per-component rates and
        // is not a rotation.
        auto quaternion = [](const float* v) { return Quaternionf(v[0], v[1], v[2], v[3]); };
        for (const TextKey& k : text.keys)
            curve.curve.m_Curve.push_back(
                KeyframeQuat(k.time, quaternion(k.value), quaternion(k.in), quaternion(k.out)));
        clip.m_RotationCurves.push_back(curve);
    }
    else if (text.kind == CurveKind::Float)
    {
        FloatCurve curve;
        curve.path = text.path;
        curve.attribute = text.attribute;
        curve.classID = text.classID;
        curve.script.SetInstanceID(text.script);
        for (const TextKey& k : text.keys)
            curve.curve.m_Curve.push_back(Keyframe(k.time, k.value[0], k.in[0], k.out[0]));
        clip.m_FloatCurves.push_back(curve);
    }
    else
    {
        Vector3Curve curve;
        curve.path = text.path;
        for (const TextKey& k : text.keys)
            curve.curve.m_Curve.push_back(KeyframeVec3(k.time, Vector3f(k.value[0], k.value[1], k.value[2]),
                                                       Vector3f(k.in[0], k.in[1], k.in[2]),
                                                       Vector3f(k.out[0], k.out[1], k.out[2])));
        // These kinds share one curve type and differ only in the list they go to. Scale is the
        // fallback, so a new three-component kind needs its own case here.
        std::vector<Vector3Curve>& list = text.kind == CurveKind::Euler      ? clip.m_EulerCurves
                                          : text.kind == CurveKind::Position ? clip.m_PositionCurves
                                                                             : clip.m_ScaleCurves;
        list.push_back(curve);
    }
}

// Meant for one text: the line number and the open curve carry over between lines and are not
// reset by Parse. The path, clip and stream are held by reference and must outlive the parser.
class ClipTextParser
{
public:
    ClipTextParser(const std::string& path, AnimationClip& clip, std::ostream& messages)
        : m_Path(path), m_Clip(clip), m_Messages(messages)
    {
    }

    bool Parse(const std::string& text)
    {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            // Counts from 1 and includes blank and comment lines, so the number in a message
            // matches the line in the file.
            ++m_Line;
            std::string error;
            const std::optional<std::vector<Word>> words = SplitWords(line, error);
            if (!words)
                return Fail(error);
            if (!words->empty() && !ParseLine(*words))
                return false;
        }
        // No further curve line follows the last curve, so without this call it would be lost.
        // After a failed line this point is not reached, and the open curve is dropped.
        FinishCurve();
        m_Clip.m_Legacy = true;
        return true;
    }

private:
    // The result is always false, which lets a handler report and give up in one return statement.
    bool Fail(const std::string& text)
    {
        m_Messages << m_Path << ":" << m_Line << ": " << text << "\n";
        return false;
    }

    // Needs at least one word, which Parse checks. A sample-rate or wrap line that comes again
    // replaces the earlier setting.
    bool ParseLine(const std::vector<Word>& words)
    {
        const std::string& head = words[0].text;
        const size_t count = words.size();
        if (head == "sample-rate")
        {
            float rate = 0.0f;
            if (count != 2 || !ParseFloat(words[1].text, rate) || !(rate > 0.0f))
                return Fail("sample-rate takes one positive number");
            m_Clip.m_SampleRate = rate;
            return true;
        }
        if (head == "wrap")
        {
            int32_t mode = 0;
            if (count != 2 || !ParseWrapMode(words[1].text, mode))
                return Fail("wrap takes one of NoWrap, ClampOnce, Repeat, BackAndForth, HoldLast");
            m_Clip.m_WrapMode = mode;
            return true;
        }
        if (head == "compressed")
        {
            if (count != 1)
                return Fail("compressed takes nothing");
            m_Clip.m_Compressed = true;
            return true;
        }
        if (head == "curve")
            return ParseCurve(words);
        if (head == "key")
            return ParseKey(words);
        if (head == "event")
            return ParseEvent(words);
        return Fail("unknown line \"" + head + "\" (sample-rate, wrap, compressed, curve, key, event)");
    }

    bool ParseCurve(const std::vector<Word>& words)
    {
        // Comes before the line is checked, because from here on the previous curve can get no
        // more keys. The new curve becomes the open one only at the end, when the whole line has
        // proved valid.
        FinishCurve();
        const std::string kind = words.size() > 1 ? words[1].text : "";
        TextCurve curve;
        const std::pair<const char*, CurveKind> kinds[] = {{"rotation", CurveKind::Rotation},
                                                           {"euler", CurveKind::Euler},
                                                           {"position", CurveKind::Position},
                                                           {"scale", CurveKind::Scale},
                                                           {"float", CurveKind::Float}};
        bool known = false;
        for (const auto& [name, value] : kinds)
            if (kind == name)
            {
                curve.kind = value;
                known = true;
            }
        if (!known)
            return Fail("curve takes a kind: rotation, euler, position, scale or float");
        // The counts include the word "curve" itself: curve float "lamp" Light m_Intensity has 5
        // words, and script NAME brings it to 7, while curve position "a" has 3.
        const size_t expected = curve.kind == CurveKind::Float ? 5 : 3;
        const bool withScript = curve.kind == CurveKind::Float && words.size() == 7 && words[5].text == "script";
        if (words.size() != expected && !withScript)
            return Fail(curve.kind == CurveKind::Float ? "curve float takes PATH CLASS ATTRIBUTE [script NAME]"
                                                       : "curve " + kind + " takes PATH");
        curve.path = words[2].text;
        if (curve.kind == CurveKind::Float)
        {
            // A number is taken as the class id without a look at the class list; anything else is
            // looked up by name. Text like "12ab" can leave 12 in classID, but the lookup then
            // overwrites it. Negative ids end in the same error as unknown names.
            if (!ParseInt(words[3].text, curve.classID))
                curve.classID = ClassIDByName(words[3].text);
            if (curve.classID < 0)
                return Fail("no class \"" + words[3].text + "\"");
            curve.attribute = words[4].text;
            // A quoted "" counts as a word, so the word count alone does not rule out an empty
            // attribute.
            if (curve.attribute.empty())
                return Fail("curve float needs an attribute");
            if (withScript)
            {
                curve.script = FindScriptByClassName(words[6].text);
                if (curve.script == 0)
                    return Fail("no script \"" + words[6].text + "\"");
            }
        }
        m_Curve = curve;
        return true;
    }

    bool ParseKey(const std::vector<Word>& words)
    {
        if (!m_Curve)
            return Fail("a key belongs to a curve: start one with \"curve\"");
        const size_t components = ComponentCount(m_Curve->kind);
        TextKey key;
        if (words.size() < 2 + components || !ParseFloat(words[1].text, key.time))
            return Fail("key takes TIME and " + std::to_string(components) + " values");
        for (size_t c = 0; c < components; ++c)
            if (!ParseFloat(words[2 + c].text, key.value[c]))
                return Fail("not a number: \"" + words[2 + c].text + "\"");
        // Index of the first word after the values. For a position key it is 2 + 3 = 5, so a key
        // with slopes has 5 + 1 + 6 = 12 words: all three in slopes first, then the three out
        // slopes.
        const size_t rest = 2 + components;
        if (words.size() == rest + 1 && words[rest].text == "flat")
            key.tangents = Tangents::Flat;
        else if (words.size() == rest + 1 && words[rest].text == "linear")
            key.tangents = Tangents::Linear;
        else if (words.size() == rest + 1 + 2 * components && words[rest].text == "slopes")
        {
            key.tangents = Tangents::Given;
            for (size_t c = 0; c < components; ++c)
                if (!ParseFloat(words[rest + 1 + c].text, key.in[c]) ||
                    !ParseFloat(words[rest + 1 + components + c].text, key.out[c]))
                    return Fail("slopes takes " + std::to_string(2 * components) + " numbers");
        }
        else if (words.size() != rest)
            return Fail("after the values a key takes linear, flat or slopes IN... OUT...");
        // Equal times pass, which allows a jump in value. ApplyTangents relies on this order when
        // it treats adjacent entries as neighbours in time.
        if (!m_Curve->keys.empty() && key.time < m_Curve->keys.back().time)
            return Fail("key times must not go backwards");
        m_Curve->keys.push_back(key);
        return true;
    }

    bool ParseEvent(const std::vector<Word>& words)
    {
        AnimationEvent event;
        if (words.size() < 3 || !ParseFloat(words[1].text, event.time) || words[2].text.empty())
            return Fail("event takes TIME FUNCTION [float F] [int I] [string TEXT]");
        event.functionName = words[2].text;
        // The rest is read as name and value pairs in any order, and a repeated name keeps its
        // last value. A number that does not parse falls through to the error at the end of the
        // loop, as an unknown name does.
        for (size_t i = 3; i < words.size(); i += 2)
        {
            if (i + 1 >= words.size())
                return Fail("\"" + words[i].text + "\" needs a value");
            const std::string& name = words[i].text;
            const std::string& value = words[i + 1].text;
            if (name == "float" && ParseFloat(value, event.floatParameter))
                continue;
            if (name == "int" && ParseInt(value, event.intParameter))
                continue;
            if (name == "string")
            {
                event.data = value;
                continue;
            }
            return Fail("not an event parameter: \"" + name + " " + value + "\" (float F, int I, string TEXT)");
        }
        // Compares with the last event already in the clip, so events present before the parse
        // would count as well. Equal times are accepted.
        if (!m_Clip.m_Events.empty() && event.time < m_Clip.m_Events.back().time)
            return Fail("event times must not go backwards");
        m_Clip.m_Events.push_back(event);
        return true;
    }

    // Does nothing when no curve is open, so the first curve line and a text without curves need
    // no special case.
    void FinishCurve()
    {
        if (m_Curve)
            StoreCurve(*m_Curve, m_Clip);
        m_Curve.reset();
    }

    const std::string& m_Path;
    AnimationClip& m_Clip;
    std::ostream& m_Messages;
    int m_Line = 0;
    std::optional<TextCurve> m_Curve;
};
} // namespace

bool ParseClipText(const std::string& path, const std::string& text, AnimationClip& clip, std::ostream& messages)
{
    ClipTextParser parser(path, clip, messages);
    return parser.Parse(text);
}

bool ParseClipFile(const std::string& path, AnimationClip& clip, std::ostream& messages)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses successfully into a legacy clip without
    // curves or events.
    text << file.rdbuf();
    return ParseClipText(path, text.str(), clip, messages);
}
