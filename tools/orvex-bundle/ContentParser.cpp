/*
 * Turns description files into objects and field settings, one line at a time.
 * ParseDescriptionText hands each line to ParseLine, which moves a LineReader cursor over it and
 * descends through ParseValue for nested lists and records. A failure travels up as false with an
 * error text, becomes a message with its line number, and parsing goes on, so one run reports the
 * faults of many lines. ReadContentFolder does this for the folder's description files in name
 * order and runs the content generators last, on the same content.
 */
#include "ContentDescription.h"
#include "Importers.h"

#include "Runtime/Archive/PlayerDataArchive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
// Deeper than any type tree can describe (255 levels); a deeper value is an
// error, never a deeper recursion.
constexpr int kMaxValueDepth = 256;

bool IsNameCharacter(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsFileNameCharacter(char c)
{
    return IsNameCharacter(c) || c == '.' || c == '-';
}

// Reads one line's text; every failure names what was expected.
class LineReader
{
public:
    explicit LineReader(const std::string& text) : m_Text(text) {}

    void SkipSpaces()
    {
        while (m_Position < m_Text.size() && (m_Text[m_Position] == ' ' || m_Text[m_Position] == '\t'))
            ++m_Position;
    }
    // The rest is blank or a comment.
    bool AtEnd()
    {
        SkipSpaces();
        // A '#' starts a comment only between tokens; inside quotes it is an ordinary character,
        // since QuotedString never asks here.
        return m_Position == m_Text.size() || m_Text[m_Position] == '#';
    }
    bool Accept(char c)
    {
        // Only a match is consumed (skipped spaces aside), so callers can try one character after
        // another.
        SkipSpaces();
        if (m_Position < m_Text.size() && m_Text[m_Position] == c)
        {
            ++m_Position;
            return true;
        }
        return false;
    }
    char Peek()
    {
        SkipSpaces();
        // The zero character stands for the end of the line and matches none of the syntax
        // characters.
        return m_Position < m_Text.size() ? m_Text[m_Position] : '\0';
    }
    std::string Token(bool (*allowed)(char))
    {
        SkipSpaces();
        const size_t start = m_Position;
        while (m_Position < m_Text.size() && allowed(m_Text[m_Position]))
            ++m_Position;
        return m_Text.substr(start, m_Position - start);
    }
    // A name, bare or quoted; false when there is none.
    bool Name(std::string& name, std::string& error)
    {
        if (Peek() != '"')
        {
            // A missing bare name leaves `error` untouched; the caller knows better what was
            // expected and words the message.
            name = Token(&IsNameCharacter);
            return !name.empty();
        }
        if (!QuotedString(name, error))
            return false;
        if (name.empty())
            error = "a quoted name is empty";
        return !name.empty();
    }
    // A field path: names joined by '.'.
    bool Path(std::vector<std::string>& path, std::string& error)
    {
        // Spaces around the dots are allowed, because both Accept and Name skip them. The line
        // `a."near clip plane": 1` gives a path of two names. On failure the names read so far
        // stay in `path`.
        do
        {
            if (!Name(path.emplace_back(), error))
                return false;
        } while (Accept('.'));
        return true;
    }
    // A quoted string with \\ \" \n \t \r and \xHH escapes.
    bool QuotedString(std::string& out, std::string& error)
    {
        if (!Accept('"'))
        {
            error = "expected a quoted string";
            return false;
        }
        // Spaces were skipped only before the opening quote; from here on each character counts.
        out.clear();
        while (m_Position < m_Text.size())
        {
            const char c = m_Text[m_Position++];
            if (c == '"')
                return true;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (m_Position >= m_Text.size())
                break;
            const char escaped = m_Text[m_Position++];
            switch (escaped)
            {
            case '\\':
            case '"':
                out += escaped;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x':
            {
                // Near the end of the line substr returns fewer than two characters, which the
                // size test catches before the digits are looked at.
                const std::string digits = m_Text.substr(m_Position, 2);
                if (digits.size() != 2 || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
                    !std::isxdigit(static_cast<unsigned char>(digits[1])))
                {
                    error = "\\x needs two hexadecimal digits";
                    return false;
                }
                // `\x41` gives the byte 65, an 'A'. `\x00` is allowed too and puts a zero byte
                // into the string, so the text must not be handled as a C string.
                out += static_cast<char>(std::strtoul(digits.c_str(), nullptr, 16));
                m_Position += 2;
                break;
            }
            default:
                error = std::string("unknown escape \\") + escaped;
                return false;
            }
        }
        // Reached when the line runs out, also when its last character is a lone backslash. A
        // string cannot continue on the next line.
        error = "the string has no closing quote";
        return false;
    }
    bool Integer(int64_t& value)
    {
        SkipSpaces();
        const char* begin = m_Text.c_str() + m_Position;
        char* end = nullptr;
        // strtoll reports an overflow through errno and never clears it, so an old value would
        // make a good number fail.
        errno = 0;
        const long long parsed = std::strtoll(begin, &end, 10);
        // Refuses an empty match, a number beyond 64 bits, and one running into a name, such as
        // `12ab`. Neither the value nor the position has changed by then.
        if (end == begin || errno != 0 || (*end != '\0' && IsNameCharacter(*end)))
            return false;
        value = parsed;
        m_Position += static_cast<size_t>(end - begin);
        return true;
    }
    bool Number(std::string& digits)
    {
        SkipSpaces();
        const size_t start = m_Position;
        if (m_Position < m_Text.size() && (m_Text[m_Position] == '-' || m_Text[m_Position] == '+'))
            ++m_Position;
        // Takes a whole word, not just digits, since ParseValue also reads true, false and null
        // through here. A sign inside belongs to the word only after an exponent letter: `1e-5` is
        // one word, while `1-5` stops after the 1. A leading sign was consumed above, so looking
        // one character back stays within the text.
        while (m_Position < m_Text.size() &&
               (IsNameCharacter(m_Text[m_Position]) || m_Text[m_Position] == '.' ||
                ((m_Text[m_Position] == '-' || m_Text[m_Position] == '+') &&
                 (m_Text[m_Position - 1] == 'e' || m_Text[m_Position - 1] == 'E'))))
            ++m_Position;
        digits = m_Text.substr(start, m_Position - start);
        return !digits.empty() && digits != "-" && digits != "+";
    }

private:
    // Held by reference: the line has to outlive its reader.
    const std::string& m_Text;
    size_t m_Position = 0;
};

bool ParseValue(LineReader& in, ContentValue& value, int depth, std::string& error);

bool ParseReference(LineReader& in, ContentValue& value, std::string& error)
{
    value.kind = ContentValue::Kind::kReference;
    // The first character tells the forms apart. In `&12` a digit or minus starts the local id and
    // the file stays empty, meaning the same file; `&level0:12` names another file. A file name
    // starting with a digit or minus must therefore be quoted, as in `&"2d.assets":7`.
    if (in.Peek() == '"')
    {
        if (!in.QuotedString(value.text, error))
            return false;
    }
    else if (!std::isdigit(static_cast<unsigned char>(in.Peek())) && in.Peek() != '-')
    {
        // A slash is not taken here, so a "BUNDLE/FILE" name has to be quoted.
        value.text = in.Token(&IsFileNameCharacter);
        if (value.text.empty())
        {
            error = "a reference is &ID or &FILE:ID";
            return false;
        }
    }
    if (!value.text.empty() && !in.Accept(':'))
    {
        error = "a reference to another file is &FILE:ID";
        return false;
    }
    if (!in.Integer(value.localID))
    {
        error = "a reference needs a local id";
        return false;
    }
    return true;
}

template <class ParseOne>
bool ParseSequence(LineReader& in, char close, ParseOne parseOne, std::string& error)
{
    // The caller has consumed the opening bracket. An empty sequence ends here, and `[1, 2,]`
    // leaves the loop at its trailing comma, but `[,]` fails because an element is expected first.
    if (in.Accept(close))
        return true;
    do
    {
        if (in.Peek() == close) // a trailing comma
            break;
        if (!parseOne())
            return false;
    } while (in.Accept(','));
    if (!in.Accept(close))
    {
        error = std::string("expected ',' or '") + close + "'";
        return false;
    }
    return true;
}

bool ParseValue(LineReader& in, ContentValue& value, int depth, std::string& error)
{
    // The outermost value has depth 0 and each list or record adds one. A line of thousands of '['
    // thus ends in a message instead of exhausting the stack.
    if (depth > kMaxValueDepth)
    {
        error = "the value is nested too deeply";
        return false;
    }
    // Each form has its own first character, so the choice is made without ever backing up.
    const char first = in.Peek();
    if (first == '"')
    {
        value.kind = ContentValue::Kind::kString;
        return in.QuotedString(value.text, error);
    }
    if (in.Accept('&'))
        return ParseReference(in, value, error);
    if (in.Accept('@'))
    {
        value.kind = ContentValue::Kind::kClassID;
        value.text = in.Token(&IsNameCharacter);
        if (value.text.empty())
            error = "@ needs a class name";
        return !value.text.empty();
    }
    if (in.Accept('['))
    {
        value.kind = ContentValue::Kind::kList;
        // The new element is parsed in place. Its reference stays valid because deeper calls
        // append only to that element's own vectors.
        return ParseSequence(
            in, ']',
            [&] { return ParseValue(in, value.elements.emplace_back(), depth + 1, error); }, error);
    }
    if (in.Accept('{'))
    {
        value.kind = ContentValue::Kind::kRecord;
        return ParseSequence(
            in, '}',
            [&] {
                auto& member = value.members.emplace_back();
                if (!in.Name(member.name, error) || !in.Accept(':'))
                {
                    // Replaces any narrower message that Name has set.
                    error = "a structure's members are written name: value";
                    return false;
                }
                return ParseValue(in, member.value, depth + 1, error);
            },
            error);
    }
    std::string word;
    if (!in.Number(word))
    {
        error = "expected a value";
        return false;
    }
    // The words true, false and null are compared first; what is left must start like a number. So
    // `-1.5e3` is kept as written, and `yes` is refused.
    const char lead = word[0];
    if (word == "true" || word == "false")
        value.kind = ContentValue::Kind::kBool;
    else if (word == "null")
        value.kind = ContentValue::Kind::kNull;
    else if (std::isdigit(static_cast<unsigned char>(lead)) || lead == '-' || lead == '+' || lead == '.')
        value.kind = ContentValue::Kind::kNumber; // checked against the field's type when given to it
    else
    {
        error = "'" + word + "' is no value";
        return false;
    }
    value.text = word;
    return true;
}

// "object CLASS ID [from "PATH"] [resource "PATH"]"
bool ParseObjectLine(LineReader& in, ObjectDescription& object, std::string& error)
{
    object.className = in.Token(&IsNameCharacter);
    if (object.className.empty() || !in.Integer(object.localID))
    {
        error = "an object is declared as 'object CLASS LOCALID'";
        return false;
    }
    // The two clauses may come in either order, and a trailing comment ends the loop. A repeated
    // clause overwrites the earlier path.
    while (!in.AtEnd())
    {
        const std::string keyword = in.Token(&IsNameCharacter);
        std::string* target = keyword == "from" ? &object.importPath
                              : keyword == "resource" ? &object.resourcePath
                                                      : nullptr;
        if (target == nullptr)
        {
            error = "expected 'from \"PATH\"' or 'resource \"PATH\"' after the local id";
            return false;
        }
        if (!in.QuotedString(*target, error))
            return false;
        if (target->empty())
        {
            error = "'" + keyword + "' needs a path";
            return false;
        }
    }
    return true;
}

// One line; false with `error` set when it is malformed.
bool ParseLine(const std::string& line, const SourcePlace& place, FileDescription& file, std::string& error)
{
    LineReader in(line);
    if (in.AtEnd())
        return true;
    std::vector<std::string> path;
    const bool isPath = in.Path(path, error);
    // Only a path of a single name can be a keyword; `scene.x` is an ordinary field.
    const std::string head = path.size() == 1 ? path[0] : std::string();
    if (head == "object" && !in.Accept(':'))
    {
        // Added before its line is parsed, so that the fields below a malformed declaration go to
        // this object and not to the one before it.
        ObjectDescription& object = file.objects.emplace_back();
        object.place = place;
        return ParseObjectLine(in, object, error);
    }
    // The quote after the word marks the scene line; `scene: 1` falls through and is read as a
    // field.
    if (head == "scene" && in.Peek() == '"')
    {
        if (!file.scenePath.empty())
        {
            error = "the scene's path is given twice";
            return false;
        }
        if (!in.QuotedString(file.scenePath, error))
            return false;
        if (!in.AtEnd())
        {
            error = "unexpected text after the scene's path";
            return false;
        }
        return true;
    }
    if (!isPath || !in.Accept(':'))
    {
        error = "malformed line: expected 'name: value', 'object CLASS LOCALID' or 'scene \"PATH\"'";
        return false;
    }
    // A field belongs to the object declared last above it, so the order of lines matters.
    if (file.objects.empty())
    {
        error = "a field before any object";
        return false;
    }
    FieldSetting setting;
    setting.path = std::move(path);
    setting.place = place;
    if (!ParseValue(in, setting.value, 0, error))
        return false;
    if (!in.AtEnd())
    {
        error = "unexpected text after the value";
        return false;
    }
    // Stored only once the whole line has proved well formed; `a: 1 2` leaves no setting behind.
    file.objects.back().fields.push_back(std::move(setting));
    return true;
}
} // namespace

std::string PathText(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& name : path)
        text += (text.empty() ? "" : ".") + name;
    return text;
}

void ParseDescriptionText(const std::string& text, const std::string& sourceName, FileDescription& file,
                          BuildMessages& messages)
{
    file.place = {sourceName, 1};
    std::istringstream lines(text);
    std::string line;
    SourcePlace place{sourceName, 0};
    while (std::getline(lines, line))
    {
        ++place.line;
        // getline removes only the line feed. In a file with CRLF endings the carriage return
        // would remain and count as unexpected text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string error;
        if (!ParseLine(line, place, file, error))
            messages.Error(place, error);
    }
}

ContentDescription ReadContentFolder(const std::string& folder, BuildMessages& messages)
{
    namespace fs = std::filesystem;
    ContentDescription content;
    content.folder = folder;
    std::error_code error;
    std::vector<fs::path> paths;
    // Lists this folder alone, without its subfolders.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        const std::string suffix = kDescriptionSuffix;
        if (it->is_regular_file() && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            paths.push_back(it->path());
    }
    if (error)
    {
        messages.Error({folder, 0}, "cannot list the content folder");
        return content;
    }
    // Directory order is unspecified; sorting keeps the files and the messages in the same order
    // from run to run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths)
    {
        const std::string name = path.filename().string();
        // "level0.objects" has 14 characters and the suffix 8, which leaves "level0".
        const std::string dataName = name.substr(0, name.size() - std::string(kDescriptionSuffix).size());
        // The player looks in its archive by this name first: a data file
        // called so would be read as the archive, or be lost beside it.
        if (dataName == kPlayerDataArchiveName)
        {
            messages.Error({path.string(), 0}, "no data file may be named " + dataName +
                                                   ", the name of the player data archive");
            continue;
        }
        std::ifstream stream(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // The entry is added before the read is checked, so an unreadable description leaves a
        // named file without objects, next to its error.
        FileDescription& file = content.files.emplace_back();
        file.name = dataName;
        if (!stream.good() && !stream.eof())
        {
            messages.Error({path.string(), 0}, "cannot read the description");
            continue;
        }
        ParseDescriptionText(text, path.string(), file, messages);
    }
    // Has to come before the run below. Repeating it in a later call only stores the same
    // functions again.
    RegisterBundleGenerators();
    RunContentGenerators(folder, content, messages);
    return content;
}
