#include "platform/brisol/Json.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ScriptLibs
{
namespace
{
using TextDictionary = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

// A dump stays readable, and finite for containers built to share or hold
// themselves: deeper than any JSON text reads, or longer than this, and the
// rest is left out.
constexpr size_t kMaxLines = 100000;

class ObjectDump
{
public:
    std::string Take() { return std::move(m_Text); }

    // One entry: its label, then the value on the same line, or below it
    // one step further in when the value holds entries of its own.
    void Entry(const std::string& label, brisol::Object* value, int depth)
    {
        if (m_Lines == kMaxLines)
        {
            m_Text += "... (more entries left out)\n";
            ++m_Lines;
        }
        if (m_Lines > kMaxLines)
            return;
        ++m_Lines;
        m_Text.append(static_cast<size_t>(depth) * 2, ' ');
        m_Text += label;
        if (!IsContainer(value))
        {
            m_Text += " " + Scalar(value) + "\n";
            return;
        }
        if (std::find(m_Path.begin(), m_Path.end(), value) != m_Path.end())
        {
            m_Text += " (holds itself)\n";
            return;
        }
        if (depth >= brisol::kJsonMaxDepth)
        {
            m_Text += " (nested too deep)\n";
            return;
        }
        m_Path.push_back(value);
        if (value->GetClass() == brisol::ClassOf<brisol::JsonDictionary>())
            Dictionary(static_cast<brisol::JsonDictionary*>(value), depth);
        else if (value->GetClass() == brisol::ClassOf<TextDictionary>())
            Dictionary(static_cast<TextDictionary*>(value), depth);
        else
            List(static_cast<brisol::JsonList*>(value), depth);
        m_Path.pop_back();
    }

private:
    static bool IsContainer(brisol::Object* value)
    {
        return value != nullptr && (value->GetClass() == brisol::ClassOf<brisol::JsonDictionary>() ||
                                    value->GetClass() == brisol::ClassOf<TextDictionary>() ||
                                    value->GetClass() == brisol::ClassOf<brisol::JsonList>());
    }

    // Texts quoted and numbers as JSON writes them; anything else by its class.
    static std::string Scalar(brisol::Object* value)
    {
        const Ref<brisol::String> json = brisol::JsonWriter::Write(Ref<brisol::Object>(value));
        if (json.IsNull())
            return "<" + value->GetClass()->GetFullName() + ">";
        return brisol::StringToUTF8(json.Get());
    }

    template <typename D>
    void Dictionary(D* dictionary, int depth)
    {
        m_Text += " {" + std::to_string(dictionary->get_Count()) + "}\n";
        dictionary->ForEach([&](const Ref<brisol::String>& key, const auto& value)
                            { Entry(brisol::StringToUTF8(key.Get()) + ":", value.Get(), depth + 1); });
    }

    void List(brisol::JsonList* list, int depth)
    {
        m_Text += " [" + std::to_string(list->get_Count()) + "]\n";
        for (int32_t index = 0; index < list->get_Count(); ++index)
            Entry(std::to_string(index) + ":", list->get_Item(index).Get(), depth + 1);
    }

    std::string m_Text;
    size_t m_Lines = 0;
    // The containers being dumped, outermost first.
    std::vector<brisol::Object*> m_Path;
};
} // namespace

void PKRestKit::LogObject(Ref<brisol::Object> value)
{
    ObjectDump dump;
    dump.Entry("PKRestKit:", value.Get(), 0);
    std::string text = dump.Take();
    text.pop_back();
    OrvexEngine::Debug::Log(Ref<brisol::Object>(brisol::NewStringFromUTF8(text.c_str()).Get()));
}
} // namespace ScriptLibs
