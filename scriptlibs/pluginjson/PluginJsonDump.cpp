#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ScriptLibs
{
namespace
{
using brisol::Ref;

constexpr const char* kElementSeparator = "----\n";
constexpr const char* kNotContainerNotice = "PluginJsonDump: the value is neither an object nor an array";

void Log(const std::string& text)
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(text.data(), text.size()));
}

// Nested containers are dumped only as deep as the reader reads, and a
// container inside itself is left out where it recurs: a value built to hold
// itself, even under several keys, ends at once instead of branching at
// every level.
class Dumper
{
public:
    void DumpObject(PluginJsonObject* object)
    {
        if (!Enter(object))
            return;
        Ref<PluginJsonObject> held(object);
        for (auto [key, value] : *held)
        {
            if (const Ref<PluginJsonObject> nested = AsPluginJsonObject(value))
                DumpObject(nested.Get());
            else if (const Ref<PluginJsonArray> nested = AsPluginJsonArray(value))
                DumpArray(nested.Get());
            else
                m_Text += brisol::StringToUTF8(key.Get()) + " = " + TextOf(value) + "\n";
        }
        m_Path.pop_back();
    }

    // Ends by logging everything dumped so far.
    void DumpArray(PluginJsonArray* array)
    {
        if (!Enter(array))
            return;
        Ref<PluginJsonArray> held(array);
        for (int32_t index = 0; index < held->get_Count(); ++index)
        {
            const PluginJsonValue element = held->get_Item(index);
            if (const Ref<PluginJsonObject> nested = AsPluginJsonObject(element))
                DumpObject(nested.Get());
            else if (const Ref<PluginJsonArray> nested = AsPluginJsonArray(element))
                DumpArray(nested.Get());
            m_Text += kElementSeparator;
        }
        m_Path.pop_back();
        Log(m_Text);
    }

    void Append(const char* text) { m_Text += text; }
    const std::string& Text() const { return m_Text; }

private:
    bool Enter(brisol::Object* container)
    {
        if (m_Path.size() == static_cast<size_t>(kPluginJsonMaxDepth) ||
            std::find(m_Path.begin(), m_Path.end(), container) != m_Path.end())
            return false;
        m_Path.push_back(container);
        return true;
    }

    static std::string TextOf(const PluginJsonValue& value)
    {
        return value.IsNull() ? "null" : brisol::ObjectToText(value.Get());
    }

    std::string m_Text;
    // The containers being dumped, outermost first.
    std::vector<brisol::Object*> m_Path;
};
} // namespace

void PluginJsonDump::LogValue(const PluginJsonValue& value)
{
    if (const Ref<PluginJsonArray> array = AsPluginJsonArray(value))
        LogArray(array);
    else if (const Ref<PluginJsonObject> object = AsPluginJsonObject(value))
        LogObject(object);
    else
        Log(kNotContainerNotice);
}

void PluginJsonDump::LogArray(const Ref<PluginJsonArray>& array)
{
    if (array.IsNull())
        brisol::RaiseNullReference();
    Dumper dumper;
    for (int32_t index = 0; index < array->get_Count(); ++index)
    {
        const PluginJsonValue element = array->get_Item(index);
        if (element.IsNull())
            brisol::RaiseNullReference();
        const Ref<PluginJsonObject> object = AsPluginJsonObject(element);
        if (!object)
            brisol::Raise<brisol::InvalidCastException>("Specified cast is not valid.");
        dumper.DumpObject(object.Get());
        dumper.Append(kElementSeparator);
    }
    Log(dumper.Text());
}

void PluginJsonDump::LogObject(const Ref<PluginJsonObject>& object)
{
    if (object.IsNull())
        brisol::RaiseNullReference();
    Dumper dumper;
    dumper.DumpObject(object.Get());
    Log(dumper.Text());
}

} // namespace ScriptLibs
