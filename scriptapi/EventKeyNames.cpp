#include "scriptapi/EventKeyNames.h"

#include <array>
#include <unordered_map>

namespace OrvexEngine
{

namespace
{
using Row = EventKeyRow;
constexpr Row::FunctionKeyChange kKeep = Row::kKeepFunctionKey;
constexpr Row::FunctionKeyChange kClear = Row::kClearFunctionKey;

constexpr std::array<Row, 49> kRows = {{
    {u"keypad0", u'0', 256, kKeep},
    {u"keypad1", u'1', 257, kKeep},
    {u"keypad2", u'2', 258, kKeep},
    {u"keypad3", u'3', 259, kKeep},
    {u"keypad4", u'4', 260, kKeep},
    {u"keypad5", u'5', 261, kKeep},
    {u"keypad6", u'6', 262, kKeep},
    {u"keypad7", u'7', 263, kKeep},
    {u"keypad8", u'8', 264, kKeep},
    {u"keypad9", u'9', 265, kKeep},
    {u"keypad.", u'.', 266, kKeep},
    {u"keypad/", u'/', 267, kKeep},
    {u"keypad-", u'-', 269, kKeep},
    {u"keypad+", u'+', 270, kKeep},
    {u"keypad=", u'=', 272, kKeep},
    {u"keypadequals", u'=', 272, kKeep},
    {u"keypadenter", u'\n', 271, kKeep},
    {u"up", 0, 273, kKeep},
    {u"down", 0, 274, kKeep},
    {u"left", 0, 276, kKeep},
    {u"right", 0, 275, kKeep},
    {u"insert", 0, 277, kKeep},
    {u"home", 0, 278, kKeep},
    {u"end", 0, 279, kKeep},
    {u"pagedown", 0, 281, kKeep},
    {u"pageup", 0, 280, kKeep},
    {u"pgup", 0, 280, kKeep},
    {u"pgdn", 0, 281, kKeep},
    {u"backspace", 0, 8, kKeep},
    {u"delete", 0, 127, kKeep},
    {u"tab", 0, 9, kKeep},
    {u"f1", 0, 282, kKeep},
    {u"f2", 0, 283, kKeep},
    {u"f3", 0, 284, kKeep},
    {u"f4", 0, 285, kKeep},
    {u"f5", 0, 286, kKeep},
    {u"f6", 0, 287, kKeep},
    {u"f7", 0, 288, kKeep},
    {u"f8", 0, 289, kKeep},
    {u"f9", 0, 290, kKeep},
    {u"f10", 0, 291, kKeep},
    {u"f11", 0, 292, kKeep},
    {u"f12", 0, 293, kKeep},
    {u"f13", 0, 294, kKeep},
    {u"f14", 0, 295, kKeep},
    {u"f15", 0, 296, kKeep},
    {u"escape", 0, 27, kKeep},
    {u"return", u'\n', 13, kClear},
    {u"space", u' ', 32, kClear},
}};

const std::unordered_map<std::u16string, const Row*>& RowsByName()
{
    static const auto table = []
    {
        std::unordered_map<std::u16string, const Row*> byName;
        byName.reserve(kRows.size());
        for (const Row& row : kRows)
            byName.emplace(row.name, &row);
        return byName;
    }();
    return table;
}
} // namespace

const EventKeyRow* FindEventKeyRow(const std::u16string& name)
{
    const auto& table = RowsByName();
    const auto found = table.find(name);
    return found != table.end() ? found->second : nullptr;
}

std::u16string LowerCaseKeyText(std::u16string text)
{
    for (char16_t& unit : text)
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    return text;
}

} // namespace OrvexEngine
