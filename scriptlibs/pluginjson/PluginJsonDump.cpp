#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Debug.h"

#include <string>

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

// Nested containers are dumped only as deep as the reader reads: a value
// built to hold itself stops there instead of recursing for ever.
class Dumper
{
public:
    void DumpObject(PluginJsonObject* object)
    {
        if (m_Depth == kPluginJsonMaxDepth)
            return;
        ++m_Depth;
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
        --m_Depth;
    }

    // Ends by logging everything dumped so far.
    void DumpArray(PluginJsonArray* array)
    {
        if (m_Depth == kPluginJsonMaxDepth)
            return;
        ++m_Depth;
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
        --m_Depth;
        Log(m_Text);
    }

    void Append(const char* text) { m_Text += text; }
    const std::string& Text() const { return m_Text; }

private:
    static std::string TextOf(const PluginJsonValue& value)
    {
        return value.IsNull() ? "null" : brisol::ObjectToText(value.Get());
    }

    std::string m_Text;
    int32_t m_Depth = 0;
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
