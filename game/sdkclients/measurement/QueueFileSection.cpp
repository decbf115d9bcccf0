#include "game/sdkclients/measurement/QueueFileSection.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/StringFunctions.h"

namespace Game
{
using brisol::Ref;

namespace
{
constexpr char kFieldSeparator = '=';
constexpr char kLineSeparator = '\n';
constexpr char kEscape = '\\';

Ref<brisol::String> Text(std::string_view text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Escaped(const Ref<brisol::String>& text)
{
    const std::string plain = brisol::StringToUTF8(brisol::Trim(text.Get()).Get());
    std::string escaped;
    escaped.reserve(plain.size());
    for (const char c : plain)
    {
        if (c == kEscape)
            escaped += "\\\\";
        else if (c == kLineSeparator)
            escaped += "\\n";
        else if (c == kFieldSeparator)
            escaped += "\\e";
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescaped(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] != kEscape || index + 1 == text.size())
        {
            plain += text[index];
            continue;
        }
        const char next = text[++index];
        plain += next == 'n' ? kLineSeparator : next == 'e' ? kFieldSeparator : next;
    }
    return plain;
}

// The pieces of `text` between occurrences of `separator`, empty ones kept.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;)
    {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}
} // namespace

BRISOL_REGISTER(QueueFileSection, "Bilm", "Game")
void QueueFileSection::Bind(brisol::ClassBuilder<QueueFileSection>& c)
{
    c.Field("name", &QueueFileSection::name);
    c.Field("entries", &QueueFileSection::entries);
    c.Method<static_cast<void (QueueFileSection::*)(Ref<brisol::String>, Ref<EventParamList>)>(
        &QueueFileSection::ctor)>(".ctor");
    c.Method<static_cast<void (QueueFileSection::*)(Ref<brisol::String>)>(&QueueFileSection::ctor)>(".ctor");
    c.Method<&QueueFileSection::ToText>("ToText");
}

void QueueFileSection::ctor(Ref<brisol::String> sectionName, Ref<EventParamList> sectionEntries)
{
    name = std::move(sectionName);
    entries = std::move(sectionEntries);
}

void QueueFileSection::ctor(Ref<brisol::String> text)
{
    const Ref<QueueFileSection> parsed = Parse(brisol::StringToUTF8(text.Get()));
    name = parsed->name;
    entries = parsed->entries;
}

Ref<brisol::String> QueueFileSection::ToText()
{
    const std::string text = Write(brisol::StringToUTF8(brisol::Trim(name.Get()).Get()), *entries);
    return Text(text);
}

std::string QueueFileSection::Write(std::string_view sectionName, const EventParamList& sectionEntries)
{
    std::string text = kSectionSeparator;
    text += sectionName;
    text += kLineSeparator;
    for (int32_t index = 0; index < sectionEntries.get_Count(); ++index)
    {
        const Ref<EventParam> entry = const_cast<EventParamList&>(sectionEntries).get_Item(index);
        text += Escaped(entry->key) + kFieldSeparator + Escaped(entry->value);
        if (entry->retryCount != 0)
            text += kFieldSeparator + std::to_string(entry->retryCount);
        text += kLineSeparator;
    }
    return text;
}

Ref<QueueFileSection> QueueFileSection::Parse(std::string_view text)
{
    Ref<QueueFileSection> section = brisol::New<QueueFileSection>();
    section->entries = brisol::New<EventParamList>();
    const std::vector<std::string_view> lines = Pieces(text, std::string_view(&kLineSeparator, 1));
    section->name = Text(lines.front());
    for (size_t index = 1; index < lines.size(); ++index)
    {
        const std::vector<std::string_view> fields = Pieces(lines[index], std::string_view(&kFieldSeparator, 1));
        if (fields.size() != 2 && fields.size() != 3)
            continue;
        const int32_t retries = fields.size() == 3 ? brisol::ParseInt32(Text(fields[2]).Get()) : 0;
        section->entries->Add(brisol::New<EventParam>(Text(Unescaped(fields[0])), Text(Unescaped(fields[1])), retries));
    }
    return section;
}

std::vector<std::string_view> QueueFileSection::SplitSections(std::string_view text)
{
    return Pieces(text, kSectionSeparator);
}
} // namespace Game
