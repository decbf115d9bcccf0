// The kit's stand-in for Metal's source compiler: it finds the entry points a
// source declares and the diagnostics a real compiler would surely give
// (#warning, #error, unbalanced brackets); it checks nothing else.
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"

#include <cctype>
#include <sstream>

namespace metalkit
{
namespace
{
std::string Diagnostic(int line, int column, const char* kind, const std::string& text)
{
    return "program_source:" + std::to_string(line) + ":" + std::to_string(column) + ": " + kind + ": " + text;
}

// The source with comments and literals blanked out (lines kept), so that
// brackets and keywords inside them count for nothing.
std::string CodeOnly(const std::string& source)
{
    // The copy keeps the source's length and its newlines, so an offset, line or column found in
    // it is also right for the source. ScanDirectives depends on that to fetch the original text.
    std::string code = source;
    enum class In { Code, LineComment, BlockComment, String, Char } in = In::Code;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        switch (in)
        {
        case In::Code:
            if (c == '/' && next == '/')
                in = In::LineComment;
            else if (c == '/' && next == '*')
                in = In::BlockComment;
            else if (c == '"')
                in = In::String;
            else if (c == '\'')
                in = In::Char;
            else
                continue;
            // Reached only when a comment or literal has just opened; plain code took the continue
            // above and stays as it is.
            code[i] = ' ';
            continue;
        case In::LineComment:
            // The newline ends the comment but is not blanked, which keeps later line numbers
            // right.
            if (c == '\n')
            {
                in = In::Code;
                continue;
            }
            break;
        case In::BlockComment:
            if (c == '*' && next == '/')
            {
                // Blanks both characters of the closing mark and steps over the slash, which could
                // otherwise be taken for the start of another comment.
                code[i] = code[i + 1] = ' ';
                ++i;
                in = In::Code;
                continue;
            }
            break;
        case In::String:
        case In::Char:
            // An escaped character is consumed together with its backslash, so an escaped quote
            // does not end the literal. An escaped newline is left in place to keep the line
            // count.
            if (c == '\\' && next != '\0')
            {
                code[i] = ' ';
                if (next != '\n')
                    code[++i] = ' ';
                continue;
            }
            if ((in == In::String && c == '"') || (in == In::Char && c == '\''))
                in = In::Code;
            break;
        }
        // Blanks what lies inside a comment or literal, closing quotes included, but never a
        // newline.
        if (c != '\n')
            code[i] = ' ';
    }
    return code;
}

// Collects #warning and #error lines. Directives are recognised in the blanked code, so one inside
// a comment is ignored, but their text is cut from the source, where quoted words are still
// present.
void ScanDirectives(const std::string& code, const std::string& source, CompiledSource& out)
{
    std::istringstream lines(code);
    std::string line;
    int number = 0;
    std::size_t lineStart = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash != std::string::npos && line[hash] == '#')
        {
            // Blanks may stand between the hash and the word. In a line reading #error "x", hash
            // is 0 and word is 1, so the column reported is 2 and the text is "x" with its quotes.
            const std::size_t word = line.find_first_not_of(" \t", hash + 1);
            const std::string original = source.substr(lineStart, line.size());
            for (const char* kind : {"warning", "error"})
            {
                const std::string name = kind;
                if (word != std::string::npos && line.compare(word, name.size(), name) == 0)
                {
                    std::string text = original.substr(std::min(original.size(), word + name.size()));
                    // For a directive without text the search finds nothing and the erase empties
                    // the string.
                    text.erase(0, text.find_first_not_of(" \t"));
                    auto& list = name == "warning" ? out.warnings : out.errors;
                    list.push_back(Diagnostic(number, static_cast<int>(word) + 1, kind, text));
                }
            }
        }
        // getline drops the newline, so one is added back to keep lineStart in step with the
        // source.
        lineStart += line.size() + 1;
    }
}

// Matches brackets with a stack of those still open, each with its position for the message. At
// most one error is added per source.
void ScanBrackets(const std::string& code, CompiledSource& out)
{
    struct Open
    {
        char bracket;
        int line, column;
    };
    std::vector<Open> open;
    int line = 1, column = 0;
    for (const char c : code)
    {
        // Counted before use, so columns start at 1; a newline sets the count back to 0.
        ++column;
        if (c == '\n')
        {
            ++line;
            column = 0;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            open.push_back({c, line, column});
        else if (c == ')' || c == ']' || c == '}')
        {
            const char expected = c == ')' ? '(' : c == ']' ? '[' : '{';
            // For "(]" the closing bracket at column 2 expects '[' but finds '(' on top, giving
            // "unmatched ']'" at 1:2. Scanning stops there, because the stack no longer says what
            // later brackets belong to.
            if (open.empty() || open.back().bracket != expected)
            {
                out.errors.push_back(Diagnostic(line, column, "error", std::string("unmatched '") + c + "'"));
                return;
            }
            open.pop_back();
        }
    }
    // Names the innermost bracket left open, the last one pushed.
    if (!open.empty())
        out.errors.push_back(Diagnostic(open.back().line, open.back().column, "error",
                                        std::string("'") + open.back().bracket + "' is never closed"));
}

bool IsIdentifierChar(char c)
{
    // The cast matters: isalnum is undefined for a negative char, which bytes outside ASCII can
    // be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// `vertex`, `fragment` or `kernel` as a word, then a return type (words,
// `::`, template brackets), then the function's name and its `(`. Scanned by
// hand: a regular expression over a long source recurses past the stack.
void ScanFunctions(const std::string& code, CompiledSource& out)
{
    const std::pair<const char*, FunctionType> kinds[] = {
        {"vertex", FunctionType::Vertex}, {"fragment", FunctionType::Fragment}, {"kernel", FunctionType::Kernel}};
    std::size_t i = 0;
    while (i < code.size())
    {
        if (!IsIdentifierChar(code[i]))
        {
            ++i;
            continue;
        }
        // Takes the whole word, so that a keyword inside a longer name, as in myvertex, does not
        // count.
        std::size_t end = i;
        while (end < code.size() && IsIdentifierChar(code[end]))
            ++end;
        const std::string word = code.substr(i, end - i);
        i = end;
        for (const auto& [keyword, type] : kinds)
        {
            if (word != keyword || i >= code.size() || !std::isspace(static_cast<unsigned char>(code[i])))
                continue;
            std::size_t at = i;
            std::size_t nameStart = 0, nameEnd = 0;
            int words = 0;
            while (at < code.size() && (IsIdentifierChar(code[at]) || std::isspace(static_cast<unsigned char>(code[at])) ||
                                        code[at] == ':' || code[at] == '<' || code[at] == '>' || code[at] == ','))
            {
                // A word starts where the previous character is not part of one. The last start
                // seen becomes the name, and nameEnd stops after its last character, leaving out
                // blanks before the bracket.
                if (IsIdentifierChar(code[at]) && (at == 0 || !IsIdentifierChar(code[at - 1])))
                {
                    nameStart = at;
                    ++words;
                }
                if (IsIdentifierChar(code[at]))
                    nameEnd = at + 1;
                ++at;
            }
            // Two words are needed, a return type and a name. For "vertex float4 main0(" the words
            // are float4 and main0, so main0 is recorded as a vertex function; "vertex main0("
            // gives one word and is passed over. emplace keeps the first kind recorded for a
            // repeated name.
            if (at < code.size() && code[at] == '(' && words >= 2 && !std::isdigit(static_cast<unsigned char>(code[nameStart])))
                out.functions.emplace(code.substr(nameStart, nameEnd - nameStart), type);
            // A keyword within the words just read would find the same end
            // and the same name, and rescanning from each of them is
            // quadratic in a run of keywords.
            i = at;
            break;
        }
    }
}

std::string Joined(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::string text;
    for (const auto* list : {&a, &b})
        for (const std::string& line : *list)
            text += (text.empty() ? "" : "\n") + line;
    return text;
}
} // namespace

CompiledSource ScanLibrarySource(const std::string& source)
{
    // The blanked copy is made once for all three scans. Directive errors come before a bracket
    // error in the list, and functions are gathered even when there are errors.
    CompiledSource out;
    const std::string code = CodeOnly(source);
    ScanDirectives(code, source, out);
    ScanBrackets(code, out);
    ScanFunctions(code, out);
    return out;
}

std::shared_ptr<Library> CompileLibrary(const std::string& source, Error* error)
{
    CompiledSource compiled = ScanLibrarySource(source);
    // Any error means no library, and the message then lists warnings first, errors after them.
    if (!compiled.errors.empty())
    {
        if (error)
            *error = Error{"Compilation failed: \n\n" + Joined(compiled.warnings, compiled.errors),
                           "Compilation failed"};
        return nullptr;
    }
    // Warnings fill the Error although a library is returned, so callers must judge success by the
    // pointer. Without warnings the Error is left untouched.
    if (!compiled.warnings.empty() && error)
        *error = Error{Joined(compiled.warnings, {}), ""};
    return std::make_shared<Library>(std::move(compiled.functions));
}

std::shared_ptr<Function> Library::newFunctionWithName(const std::string& name) const
{
    const auto it = m_Functions.find(name);
    // Makes a new Function on each call, so two lookups of one name give objects with different
    // ids.
    return it == m_Functions.end() ? nullptr : std::make_shared<Function>(it->first, it->second);
}

std::vector<std::string> Library::functionNames() const
{
    // Names come out sorted, in the order of the map.
    std::vector<std::string> names;
    for (const auto& [name, type] : m_Functions)
        names.push_back(name);
    return names;
}
} // namespace metalkit
