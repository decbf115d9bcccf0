/*
 * Expands piece lines through templates of the same file into description text, parses it and
 * appends the objects to the target data file. PieceReader first has the shared model rules read
 * the whole text for variant claims, then walks the lines: a template's body is stored raw and
 * scanned at its "end", and a piece line fills it with values and a block of local ids. The "into"
 * line and the template have to come before a piece that uses them. Expand relies on the checks
 * made by ScanTemplate and ReadPiece.
 */
#include "tools/orvex-bundle/PieceGenerator.h"

#include "tools/orvex-tables/PieceModelRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace
{
// Ids past this are refused: piece ids stay far from the 64-bit limit.
constexpr int64_t kMaxLocalID = int64_t(1) << 40;
// A short line can stand for a long template, so the expanded text, not the
// file, bounds the work: far above the game's own pieces, far below what
// would exhaust the builder's memory.
constexpr size_t kMaxExpandedBytes = size_t(16) << 20;

// The lines are kept as written; the remaining facts are gathered once by ScanTemplate, when the
// template is closed.
struct Template
{
    std::vector<std::string> lines;
    int firstLine = 0; // the file line of lines[0]
    // Holds the switches too, so a piece has to give a value for each of them.
    std::set<std::string> parameters;
    std::set<std::string> switches; // the parameters conditions test, "yes" or "no"
    // One more than the highest "~N": a template using ~0 and ~3 takes four ids. Lines under a
    // condition count as well, so the number does not depend on a piece's switches.
    int64_t idCount = 0;
    bool valid = false; // scanned without fault
};

struct PieceFile
{
    std::string target;
    int64_t nextID = -1;
    // A std::map keeps its elements in place, so the pointer OpenTemplate hands out holds while
    // the body is read.
    std::map<std::string, Template> templates;
};

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// A template line "?NAME text" holds text only for pieces with NAME=yes,
// "?!NAME text" only for those with NAME=no.
struct Condition
{
    std::string name;
    bool negated = false;
    // Just past the single space after the name. In "?lit  m_X: 1" this is 5, so the second space
    // stays as the indentation of the text.
    size_t textStart = 0; // where the line's own text starts
};

// False for a line without a condition; a malformed one leaves the name empty.
bool ReadCondition(const std::string& line, Condition& condition)
{
    if (line.empty() || line[0] != '?')
        return false;
    size_t at = 1;
    condition.negated = at < line.size() && line[at] == '!';
    at += condition.negated ? 1 : 0;
    const size_t start = at;
    while (at < line.size() && IsNameCharacter(line[at]))
        ++at;
    // Without a space right after the name, as in "?lit" or "?lit:", the name is left empty, which
    // ScanTemplate reports.
    condition.name = at < line.size() && line[at] == ' ' ? line.substr(start, at - start) : std::string();
    condition.textStart = at + 1;
    return true;
}

// Collects the template's parameters and id count; false with `error` for a
// malformed "$", "~" or condition.
bool ScanTemplate(Template& piece, std::string& error)
{
    for (const std::string& line : piece.lines)
    {
        Condition condition;
        size_t from = 0;
        if (ReadCondition(line, condition))
        {
            if (condition.name.empty())
            {
                error = "'?' must start a condition: ?NAME or ?!NAME, then a space";
                return false;
            }
            piece.parameters.insert(condition.name);
            piece.switches.insert(condition.name);
            from = condition.textStart;
        }
        // Starts after the condition, whose name is already collected.
        for (size_t i = from; i < line.size(); ++i)
        {
            if (line[i] != '$' && line[i] != '~')
                continue;
            // Takes the longest run, and '-' and '_' belong to names: "$name-x" asks for a
            // parameter "name-x", not for "name" followed by "-x".
            size_t end = i + 1;
            while (end < line.size() &&
                   (line[i] == '$' ? IsNameCharacter(line[end])
                                   : std::isdigit(static_cast<unsigned char>(line[end])) != 0))
                ++end;
            // The length counts the '~' itself, so "~9999" passes with 5 and "~10000" fails with
            // 6. The bound also keeps stoll within range.
            if (end == i + 1 || (line[i] == '~' && end - i > 5))
            {
                error = line[i] == '$' ? "'$' must start a parameter name"
                                       : "'~' must start a relative id of up to 4 digits";
                return false;
            }
            if (line[i] == '$')
                piece.parameters.insert(line.substr(i + 1, end - i - 1));
            else
                piece.idCount =
                    std::max<int64_t>(piece.idCount, std::stoll(line.substr(i + 1, end - i - 1)) + 1);
            // The loop's own step then moves to the first character after the word.
            i = end - 1;
        }
    }
    if (piece.idCount == 0)
        error = "a template needs at least one object (~0)";
    return error.empty();
}

// The piece line's "key=value" words; values are bare words or quoted.
bool ReadParameters(std::istringstream& in, std::map<std::string, std::string>& values, std::string& error)
{
    for (std::string word; in >> std::ws && in.peek() != EOF;)
    {
        std::string key;
        // Peeks before taking, so the character that ends the key is left for the '=' check.
        while (in.peek() != EOF && IsNameCharacter(static_cast<char>(in.peek())))
            key += static_cast<char>(in.get());
        if (key.empty() || in.get() != '=')
        {
            error = "expected key=value";
            return false;
        }
        // A bare value runs to the next white space and may be empty, as in "key=". A value with
        // spaces needs quotes.
        std::string value;
        if (in.peek() == '"')
        {
            in.get();
            while (in.peek() != EOF && in.peek() != '"')
                value += static_cast<char>(in.get());
            if (in.get() != '"')
            {
                error = "unterminated quoted value of " + key;
                return false;
            }
        }
        else
            while (in.peek() != EOF && !std::isspace(in.peek()))
                value += static_cast<char>(in.get());
        // A quote or backslash would alter the description string the value is put into, and a
        // line break would upset the line numbers Emit maps back to the template.
        if (value.find_first_of("\"\\$~\r\n") != std::string::npos)
        {
            error = "the value of " + key + " may not hold quotes, backslashes, '$' or '~'";
            return false;
        }
        // emplace leaves an existing entry alone, so its false result marks the repeated key.
        if (!values.emplace(key, value).second)
        {
            error = key + " is given twice";
            return false;
        }
    }
    return true;
}

// Appends the line with its parameters and relative ids filled in to `out`;
// false, with `out` left short, once `out` would grow past `limit`.
bool Expand(const std::string& line, const std::map<std::string, std::string>& values, int64_t firstID,
            std::string& out, size_t limit)
{
    // The size is tested before each step, so `out` can pass the limit by at most one value,
    // number or character before the loop stops.
    for (size_t i = 0; i < line.size() && out.size() <= limit; ++i)
    {
        const char c = line[i];
        if (c != '$' && c != '~')
        {
            out += c;
            continue;
        }
        size_t end = i + 1;
        while (end < line.size() && (c == '$' ? IsNameCharacter(line[end])
                                              : std::isdigit(static_cast<unsigned char>(line[end])) != 0))
            ++end;
        const std::string word = line.substr(i + 1, end - i - 1);
        // With firstID 9000, "~2" becomes 9002. values.at would throw for a missing parameter and
        // stoll for a bare '~'; ReadPiece and ScanTemplate have refused both by now.
        out += c == '$' ? values.at(word) : std::to_string(firstID + std::stoll(word));
        i = end - 1;
    }
    // One line in gives one line out, which the line numbers in Emit's errors depend on.
    out += '\n';
    return out.size() <= limit;
}

// The place is used only when the file is created here; a file already in the content under that
// name is shared and keeps its own.
FileDescription& TargetFile(ContentDescription& content, const std::string& name, const SourcePlace& place)
{
    for (FileDescription& file : content.files)
        if (file.name == name)
            return file;
    FileDescription& file = content.files.emplace_back();
    file.name = name;
    file.place = place;
    return file;
}

// Made for a single Read: ids, templates and the byte count run on through the whole file.
class PieceReader
{
public:
    PieceReader(const std::string& sourceName, ContentDescription& content, BuildMessages& messages)
        : m_Source(sourceName), m_Content(content), m_Messages(messages)
    {
    }

    void Read(const std::string& text)
    {
        std::vector<std::string> ruleErrors;
        m_Models = tables::ReadPieceModels(text, m_Source, ruleErrors);
        m_Messages.errors.insert(m_Messages.errors.end(), ruleErrors.begin(), ruleErrors.end());
        m_Paths = tables::PathsByKind(m_Models);
        // The pointers lead into m_Models.claims, so m_Models must not change after this.
        for (const tables::ModelClaim& claim : m_Models.claims)
            m_Claims.emplace(claim.line, &claim);
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        // Non-null while a template's body is being read.
        Template* open = nullptr;
        while (std::getline(lines, line))
        {
            ++number;
            // Lines of a file with CRLF endings keep their '\r' after getline, and "end" would
            // then never match.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const SourcePlace place{m_Source, number};
            if (open != nullptr)
            {
                // Has to be the whole line: an indented "end" is taken as body text. Body lines
                // skip the comment stripping below, so a '#' in them is stored.
                if (line == "end")
                {
                    std::string error;
                    // Faults are reported once, at the "end" line; pieces using the template are
                    // then refused by its valid flag.
                    open->valid = ScanTemplate(*open, error);
                    if (!open->valid)
                        m_Messages.Error(place, error);
                    open = nullptr;
                }
                else
                    open->lines.push_back(line);
                continue;
            }
            // The comment is cut before values are read, so even a quoted value cannot hold a '#':
            // name="a#b" is reported as unterminated.
            std::istringstream in(line.substr(0, line.find('#')));
            std::string head;
            if (!(in >> head))
                continue;
            std::string error;
            if (head == "into")
                ReadTarget(in, error);
            else if (head == "template")
                open = OpenTemplate(in, number, error);
            else if (head == "show")
                continue; // a model rule (PieceModelRules.h)
            else
                ReadPiece(head, in, place, error);
            if (!error.empty())
                m_Messages.Error(place, error);
        }
        // At the end of the text, `number` is the last line, which is where the error is placed.
        if (open != nullptr)
            m_Messages.Error({m_Source, number}, "a template is not closed with 'end'");
    }

private:
    void ReadTarget(std::istringstream& in, std::string& error)
    {
        // Read into locals, so a refused line leaves m_File unchanged and a later correct one is
        // still accepted.
        std::string target, ids;
        int64_t first = -1;
        in >> std::ws;
        if (in.get() != '"' || !std::getline(in, target, '"') || target.empty() || !(in >> ids >> first) ||
            ids != "ids" || first < 1 || first > kMaxLocalID || !(in >> std::ws).eof())
            error = "expected: into \"DATA FILE\" ids FIRST (FIRST from 1)";
        else if (!m_File.target.empty())
            error = "the data file is given twice";
        else
        {
            m_File.target = target;
            m_File.nextID = first;
        }
    }

    Template* OpenTemplate(std::istringstream& in, int number, std::string& error)
    {
        std::string name, rest;
        // A second word after the name is an error, too.
        if (!(in >> name) || (in >> rest))
        {
            error = "expected: template NAME";
            return nullptr;
        }
        if (m_File.templates.count(name) != 0)
        {
            error = "template " + name + " is declared twice";
            return nullptr;
        }
        // The name is entered before the body is scanned, so a piece of a faulty template hears of
        // the faults and not of a missing template.
        Template& piece = m_File.templates[name];
        piece.firstLine = number + 1;
        return &piece;
    }

    void ReadPiece(const std::string& name, std::istringstream& in, const SourcePlace& place,
                   std::string& error)
    {
        const auto found = m_File.templates.find(name);
        if (found == m_File.templates.end())
        {
            error = "no template " + name + " (declare it before its pieces)";
            return;
        }
        if (m_File.target.empty())
        {
            error = "no data file yet: start with into \"DATA FILE\" ids FIRST";
            return;
        }
        const Template& piece = found->second;
        if (!piece.valid)
        {
            error = "template " + name + " has faults (see its end line)";
            return;
        }
        std::map<std::string, std::string> values;
        if (!ReadParameters(in, values, error))
            return;
        // The model claim's words are the generator's, not the template's
        // ("env" is both when the template uses it).
        values.erase("shows");
        values.erase("variants");
        if (piece.parameters.count("env") == 0)
            values.erase("env");
        // This check and the next leave exactly the template's parameters in `values`, no fewer
        // and no more. The lookups with at() here, in Emit and in Expand count on it.
        for (const std::string& parameter : piece.parameters)
            if (values.count(parameter) == 0)
            {
                error = name + " needs " + parameter + "=";
                return;
            }
        for (const auto& [key, value] : values)
            if (piece.parameters.count(key) == 0)
            {
                error = name + " has no parameter " + key;
                return;
            }
        for (const std::string& key : piece.switches)
            if (values.at(key) != "yes" && values.at(key) != "no")
            {
                error = key + "= takes yes or no";
                return;
            }
        // Subtracting on the side of the constant keeps the sum from being formed. With four ids,
        // a nextID of kMaxLocalID - 4 is the last one accepted.
        if (m_File.nextID > kMaxLocalID - piece.idCount)
        {
            error = "the pieces run out of local ids";
            return;
        }
        Emit(piece, values, place, ClaimedPaths(place.line));
        // The whole block is used up even when Emit reports errors, so one faulty piece does not
        // shift the ids of those after it.
        m_File.nextID += piece.idCount;
    }

    // The variant paths the piece's line claims, which its first object with
    // a resource path is found by as well.
    std::vector<std::string> ClaimedPaths(int line) const
    {
        // A line without a claim gives an empty list, which Emit takes as no aliases.
        const auto claim = m_Claims.find(line);
        return claim == m_Claims.end() ? std::vector<std::string>() : tables::ClaimedPaths(m_Paths, *claim->second);
    }

    void Emit(const Template& piece, const std::map<std::string, std::string>& values,
              const SourcePlace& place, std::vector<std::string> aliases)
    {
        // The refusal was reported by the piece that caused it; later pieces are dropped without a
        // message each.
        if (m_ExpansionRefused)
            return;
        std::string text;
        bool fits = true;
        for (const std::string& line : piece.lines)
        {
            Condition condition;
            // A condition's text is kept when the value and the '!' disagree: "?lit" needs
            // lit=yes, "?!lit" needs lit=no. Once one line does not fit, the && stops further
            // expansion.
            if (!ReadCondition(line, condition))
                fits = fits && Expand(line, values, m_File.nextID, text, kMaxExpandedBytes - m_ExpandedBytes);
            else if ((values.at(condition.name) == "yes") != condition.negated)
                fits = fits && Expand(line.substr(condition.textStart), values, m_File.nextID, text,
                                      kMaxExpandedBytes - m_ExpandedBytes);
            else
                text += '\n'; // kept, so errors still name their template line
        }
        // Adds up over the pieces of the file, so each piece gets what the earlier ones left of
        // the limit.
        m_ExpandedBytes += text.size();
        if (!fits)
        {
            m_ExpansionRefused = true;
            m_Messages.Error(place, "the pieces expand past " + std::to_string(kMaxExpandedBytes >> 20) +
                                        " MiB; this and later pieces are left out");
            return;
        }
        FileDescription expanded;
        BuildMessages parse;
        ParseDescriptionText(text, m_Source, expanded, parse);
        const std::string prefix = m_Source + ":";
        for (const std::string& message : parse.errors)
        {
            // "source:N: text" of the expansion: N is the template's line N.
            const size_t lineEnd = message.find(':', prefix.size());
            const int templateLine = std::stoi(message.substr(prefix.size(), lineEnd - prefix.size()));
            m_Messages.Error(place, "template line " + std::to_string(piece.firstLine + templateLine - 1) +
                                        ": " + message.substr(lineEnd + 2));
        }
        if (!expanded.scenePath.empty())
            m_Messages.Error(place, "a piece cannot name a scene");
        FileDescription& target = TargetFile(m_Content, m_File.target, place);
        // Only the first object with a resource path takes the aliases; claiming variants for a
        // template without such an object is an error.
        const auto named = std::find_if(expanded.objects.begin(), expanded.objects.end(),
                                        [](const ObjectDescription& object) { return !object.resourcePath.empty(); });
        if (named != expanded.objects.end())
            named->resourceAliases = std::move(aliases);
        else if (!aliases.empty())
            m_Messages.Error(place, "the piece shows variants but its template has no resource path");
        for (ObjectDescription& object : expanded.objects)
        {
            // Replaces places counted in the expanded text by the piece's own line, so that later
            // messages about the object lead there.
            object.place = place;
            for (FieldSetting& field : object.fields)
                field.place = place;
            target.objects.push_back(std::move(object));
        }
    }

    std::string m_Source;
    ContentDescription& m_Content;
    BuildMessages& m_Messages;
    PieceFile m_File;
    size_t m_ExpandedBytes = 0;
    // Once set it stays set for the rest of the file.
    bool m_ExpansionRefused = false;
    tables::PieceModels m_Models;
    tables::KindPaths m_Paths;
    std::map<int, const tables::ModelClaim*> m_Claims; // by line
};
} // namespace

void ExpandPieceText(const std::string& text, const std::string& sourceName, ContentDescription& content,
                     BuildMessages& messages)
{
    PieceReader(sourceName, content, messages).Read(text);
}
