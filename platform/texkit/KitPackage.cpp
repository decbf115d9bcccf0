/*
 * Reads the line-based text of a package into a Package, and writes a Package back as text for the
 * same reader. Parser goes through the text once: each line is split into words, Statement picks a
 * method by the first word, and m_Graph and m_Output remember where the next line belongs.
 * References to inputs are collected on the way and checked at "end". The first error stops the
 * reading and leaves its line and text in the PackageError. A keyword or word order changed in the
 * reader has to change in the writer too.
 */
#include "platform/texkit/KitPackage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace texkit
{
namespace
{
struct TypeName
{
    const char* name;
    int32_t type;
};
// Searched by name when parsing and by type when writing, so each name and each type may occur
// only once.
constexpr TypeName kTypeNames[] = {
    {"float", kInputFloat1},  {"float2", kInputFloat2}, {"float3", kInputFloat3},
    {"float4", kInputFloat4}, {"int", kInputInt1},      {"int2", kInputInt2},
    {"int3", kInputInt3},     {"int4", kInputInt4},     {"image", kInputImage},
};

const char* NameOfType(int32_t type)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    // Reached only for a type outside the table, which parsing never stores.
    return "float";
}

// The words are views into the parsed text, not copies; whatever the package keeps has to be
// turned into a string.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size())
    {
        // A carriage return counts as a blank, so lines ending in CR LF read like lines ending in
        // LF.
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        if (at >= line.size() || line[at] == '#')
            break;
        const size_t start = at;
        // A # ends a word even with no blank before it: "wood#old" gives "wood", and the next
        // round stops at the #. No name read here can therefore contain a # or a blank, which the
        // writer relies on.
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' && line[at] != '#')
            ++at;
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

template <typename T>
bool ParseNumber(std::string_view word, T& value)
{
    const char* end = word.data() + word.size();
    const auto [next, failure] = std::from_chars(word.data(), end, value);
    // The whole word has to be the number: "12x" stops at the x and fails, as do an empty word, a
    // value out of range and, for unsigned types, a minus sign.
    return failure == std::errc() && next == end;
}

bool ParseFinite(std::string_view word, float& value)
{
    // from_chars also reads "inf" and "nan" into a float, so these are refused separately.
    return ParseNumber(word, value) && std::isfinite(value);
}

// A layer operand's reference waits for the end of its graph, where every
// input is known.
struct PendingReference
{
    // The line of the reference itself, for an error that is found only at "end".
    int line;
    std::string input;
    int component;
};

class Parser
{
public:
    Parser(Package& package, PackageError& error) : m_Package(package), m_Error(error) {}

    bool Parse(std::string_view text)
    {
        size_t at = 0;
        int line = 0;
        // The equal sign lets an empty last line through as well: for "end\n" the second round
        // starts at 4, the size of the text, and finds no words. Empty text is thus a valid
        // package without graphs.
        while (at <= text.size())
        {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            ++line;
            m_Line = line;
            const std::vector<std::string_view> words = SplitWords(text.substr(at, end - at));
            if (!words.empty() && !Statement(words))
                return false;
            at = end + 1;
        }
        if (m_Graph != nullptr)
        {
            // Points the error at the line that opened the graph instead of the last line of the
            // text.
            m_Line = m_GraphLine;
            return Fail("graph \"" + m_Graph->name + "\" has no end");
        }
        return true;
    }

private:
    // Answers false so that a failing method can return it directly. The line reported is m_Line,
    // which callers set first when the fault lies on an earlier line.
    bool Fail(const std::string& text)
    {
        m_Error.line = m_Line;
        m_Error.text = text;
        return false;
    }

    bool Statement(const std::vector<std::string_view>& words)
    {
        // There is at least one word, as Parse skips lines without any.
        const std::string_view keyword = words[0];
        if (keyword == "graph")
            return Graph(words);
        if (keyword == "end")
            return End(words);
        if (keyword == "input" || keyword == "constant")
            return InputLine(words, keyword == "constant");
        if (keyword == "output")
            return OutputLine(words);
        if (keyword == "fill" || keyword == "gradient" || keyword == "checker" || keyword == "noise" ||
            keyword == "image")
            return LayerLine(words);
        if (keyword == "shuffle")
            return ShuffleLine(words);
        if (keyword == "select")
            return SelectLine(words);
        return Fail("unknown statement \"" + std::string(keyword) + "\"");
    }

    bool Graph(const std::vector<std::string_view>& words)
    {
        if (m_Graph != nullptr)
            return Fail("graph inside graph \"" + m_Graph->name + "\"");
        if (words.size() != 2)
            return Fail("graph takes one name");
        // The set spans the whole package, so names stay distinct across graphs and FindGraph has
        // one match at most.
        if (!m_GraphNames.insert(std::string(words[1])).second)
            return Fail("graph \"" + std::string(words[1]) + "\" defined twice");
        m_Package.graphs.emplace_back();
        // The pointer into the vector holds because no other graph can be added until "end" clears
        // it.
        m_Graph = &m_Package.graphs.back();
        m_Graph->name = std::string(words[1]);
        m_GraphLine = m_Line;
        m_Output = nullptr;
        // Input and output names count within one graph, so two graphs may both have an input
        // "size". Identifiers are left alone here, since they count for the package.
        m_InputNames.clear();
        m_OutputNames.clear();
        m_References.clear();
        return true;
    }

    bool End(const std::vector<std::string_view>& words)
    {
        if (m_Graph == nullptr)
            return Fail("end without graph");
        if (words.size() != 1)
            return Fail("end takes nothing");
        // An output without layers would have nothing to paint it.
        for (const Output& output : m_Graph->outputs)
            if (output.layers.empty())
                return Fail("output \"" + output.name + "\" has no layer");
        for (const PendingReference& reference : m_References)
        {
            const auto input = m_InputNames.find(reference.input);
            if (input == m_InputNames.end())
            {
                m_Line = reference.line;
                return Fail("unknown input \"" + reference.input + "\"");
            }
            // An image input has no components, yet "@photo" refers to component 0, so the limit
            // is at least 1. For a float2 the limit is 2: "@size.1" passes and "@size.2" fails.
            if (reference.component >= std::max(1, InputComponentCount(input->second)))
            {
                m_Line = reference.line;
                return Fail("input \"" + reference.input + "\" has no component " +
                            std::to_string(reference.component));
            }
        }
        // Clearing both makes a stray layer or input line after "end" fail, and allows the next
        // graph, shuffle or select.
        m_Graph = nullptr;
        m_Output = nullptr;
        return true;
    }

    bool ClaimIdentifier(std::string_view word, uint32_t& id)
    {
        if (!ParseNumber(word, id) || id == 0)
            return Fail("identifier \"" + std::string(word) + "\" is not a number above 0");
        // Inputs and outputs draw on the same set, so an output cannot reuse the number of an
        // input, even one in another graph.
        if (!m_Identifiers.insert(id).second)
            return Fail("identifier " + std::to_string(id) + " used twice");
        return true;
    }

    bool InputLine(const std::vector<std::string_view>& words, bool constant)
    {
        if (m_Graph == nullptr)
            return Fail("input outside a graph");
        if (words.size() < 4)
            return Fail("input takes an identifier, a name, a type and its values");
        Input input;
        input.constant = constant;
        if (!ClaimIdentifier(words[1], input.id))
            return false;
        input.name = std::string(words[2]);
        if (m_InputNames.count(input.name) != 0)
            return Fail("input \"" + input.name + "\" defined twice");
        bool known = false;
        for (const TypeName& entry : kTypeNames)
            if (words[3] == entry.name)
            {
                input.type = entry.type;
                known = true;
            }
        if (!known)
            return Fail("unknown input type \"" + std::string(words[3]) + "\"");
        // The type decides the length of the line: a float3 takes 4 + 3 words, an image just the
        // four. Components the type lacks stay 0.
        const int count = InputComponentCount(input.type);
        if (static_cast<int>(words.size()) != 4 + count)
            return Fail("input \"" + input.name + "\" takes " + std::to_string(count) + " values");
        for (int i = 0; i < count; ++i)
        {
            float value = 0;
            if (!ParseFinite(words[4 + i], value))
                return Fail("bad value \"" + std::string(words[4 + i]) + "\"");
            // Values of every type are read as floats, so "2.0" is a valid integer and "2.5" is
            // not.
            if (IsIntegerInput(input.type) && value != std::trunc(value))
                return Fail("integer input \"" + input.name + "\" takes whole numbers");
            input.value[i] = value;
        }
        // The type is kept with the name because "end" needs it to check the components of
        // references.
        m_InputNames[input.name] = input.type;
        m_Graph->inputs.push_back(input);
        return true;
    }

    bool OutputLine(const std::vector<std::string_view>& words)
    {
        if (m_Graph == nullptr)
            return Fail("output outside a graph");
        if (words.size() != 3)
            return Fail("output takes an identifier and a name");
        Output output;
        if (!ClaimIdentifier(words[1], output.id))
            return false;
        output.name = std::string(words[2]);
        if (!m_OutputNames.insert(output.name).second)
            return Fail("output \"" + output.name + "\" defined twice");
        m_Graph->outputs.push_back(output);
        // Taken anew for each output, since adding one may move those before it. Layers go to this
        // output until the next output line or "end"; input lines in between do not change that.
        m_Output = &m_Graph->outputs.back();
        return true;
    }

    bool ParseOperand(std::string_view word, Operand& operand)
    {
        if (word.empty() || word[0] != '@')
        {
            if (!ParseFinite(word, operand.number))
                return Fail("bad value \"" + std::string(word) + "\"");
            return true;
        }
        std::string_view name = word.substr(1);
        // The last dot separates the component, so a name that itself has a dot needs one spelled
        // out: "@base.tint.0" is component 0 of "base.tint". Without a dot the component is 0.
        const size_t dot = name.rfind('.');
        if (dot != std::string_view::npos)
        {
            if (!ParseNumber(name.substr(dot + 1), operand.component) || operand.component < 0 ||
                operand.component > 3)
                return Fail("bad component in \"" + std::string(word) + "\"");
            name = name.substr(0, dot);
        }
        // An empty input name marks an operand as a plain number, so a reference must never store
        // one.
        if (name.empty())
            return Fail("reference \"" + std::string(word) + "\" names no input");
        operand.input = std::string(name);
        // The input may be declared further down in the graph, so nothing is looked up yet.
        m_References.push_back({m_Line, operand.input, operand.component});
        return true;
    }

    bool LayerLine(const std::vector<std::string_view>& words)
    {
        if (m_Output == nullptr)
            return Fail("layer outside an output");
        Layer layer;
        // `first` is the word where the operands start and `count` how many there must be. A fill
        // has 1 + 4 words; a gradient has its direction in word 1, then two colours of four, so 2
        // + 8.
        size_t first = 1;
        size_t count = 4;
        if (words[0] == "gradient")
        {
            layer.kind = LayerKind::Gradient;
            if (words.size() < 2 || (words[1] != "horizontal" && words[1] != "vertical"))
                return Fail("gradient takes horizontal or vertical first");
            layer.vertical = words[1] == "vertical";
            first = 2;
            count = 8;
        }
        else if (words[0] == "checker" || words[0] == "noise")
        {
            layer.kind = words[0] == "checker" ? LayerKind::Checker : LayerKind::Noise;
            count = 9;
        }
        else if (words[0] == "image")
        {
            layer.kind = LayerKind::Image;
            count = 1;
            // Checked only when the length is right; a line of another length gets the message
            // about the number of values.
            if (words.size() == 2 && (words[1].empty() || words[1][0] != '@'))
                return Fail("image takes an image input");
        }
        if (words.size() != first + count)
            return Fail(std::string(words[0]) + " takes " + std::to_string(count) + " values");
        for (size_t i = first; i < words.size(); ++i)
        {
            Operand operand;
            if (!ParseOperand(words[i], operand))
                return false;
            layer.operands.push_back(operand);
        }
        m_Output->layers.push_back(layer);
        return true;
    }

    bool ShuffleLine(const std::vector<std::string_view>& words)
    {
        if (m_Graph != nullptr)
            return Fail("shuffle inside a graph");
        // The keyword and four header words, then four words for each of four channels: 21 in all.
        if (words.size() != 5 + 16)
            return Fail("shuffle takes an identifier, format, mipmaps, levels and four channels");
        Shuffle shuffle;
        uint32_t levels = 0;
        if (!ParseNumber(words[1], shuffle.id) || !ParseNumber(words[2], shuffle.format) ||
            !ParseNumber(words[3], shuffle.mipmaps) || !ParseNumber(words[4], levels) || levels > 1)
            return Fail("bad shuffle header");
        shuffle.levels = levels == 1;
        for (int c = 0; c < 4; ++c)
        {
            ShuffleChannel& channel = shuffle.channels[c];
            // Source, channel, low and high of channel 2, for instance, are words 13 to 16.
            const size_t at = 5 + 4 * c;
            if (!ParseNumber(words[at], channel.source) || !ParseNumber(words[at + 1], channel.channel) ||
                channel.channel > 3 || !ParseFinite(words[at + 2], channel.low) ||
                !ParseFinite(words[at + 3], channel.high))
                return Fail("bad shuffle channel " + std::to_string(c));
        }
        m_Package.shuffles.push_back(shuffle);
        return true;
    }

    bool SelectLine(const std::vector<std::string_view>& words)
    {
        uint32_t id = 0;
        if (m_Graph != nullptr)
            return Fail("select inside a graph");
        if (words.size() != 2 || !ParseNumber(words[1], id))
            return Fail("select takes one identifier");
        m_Package.selected.push_back(id);
        return true;
    }

    // Both belong to the caller and have to outlive the parser.
    Package& m_Package;
    PackageError& m_Error;
    int m_Line = 0;
    int m_GraphLine = 0;
    // Null outside a graph. The type is qualified because the method Graph hides it inside this
    // class.
    texkit::Graph* m_Graph = nullptr;
    // Null until the first output line of a graph.
    Output* m_Output = nullptr;
    std::set<uint32_t> m_Identifiers;
    // Names seen so far, so a package of many graphs or outputs is not
    // checked against each earlier one in turn.
    std::set<std::string> m_GraphNames;
    std::set<std::string> m_OutputNames;
    std::map<std::string, int32_t> m_InputNames;
    std::vector<PendingReference> m_References;
};

std::string FormatFloat(float value)
{
    char text[32];
    // Nine significant digits are enough for any finite float to read back as exactly the same
    // value.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

void WriteOperand(std::string& text, const Operand& operand)
{
    text += ' ';
    // The component is always written, even 0, so that an input name with a dot in it reads back
    // whole.
    if (operand.input.empty())
        text += FormatFloat(operand.number);
    else
        text += "@" + operand.input + "." + std::to_string(operand.component);
}

// The words have to match those Statement and LayerLine know, or the written text cannot be read
// again.
const char* LayerKeyword(LayerKind kind)
{
    switch (kind)
    {
    case LayerKind::Fill:
        return "fill";
    case LayerKind::Gradient:
        return "gradient";
    case LayerKind::Checker:
        return "checker";
    case LayerKind::Noise:
        return "noise";
    case LayerKind::Image:
        return "image";
    }
    return "fill";
}
} // namespace

int InputComponentCount(int32_t type)
{
    switch (type)
    {
    case kInputFloat1:
    case kInputInt1:
        return 1;
    case kInputFloat2:
    case kInputInt2:
        return 2;
    case kInputFloat3:
    case kInputInt3:
        return 3;
    case kInputFloat4:
    case kInputInt4:
        return 4;
    // Images land here too, which is why an image input is read and written without values.
    default:
        return 0;
    }
}

bool IsIntegerInput(int32_t type)
{
    return type == kInputInt1 || type == kInputInt2 || type == kInputInt3 || type == kInputInt4;
}

bool ParsePackage(std::string_view text, Package& package, PackageError& error)
{
    package = Package();
    // The package is emptied first and filled as lines are read, so after a failure it holds
    // whatever came before the error; the answer has to be checked before using it.
    Parser parser(package, error);
    return parser.Parse(text);
}

std::string WritePackage(const Package& package)
{
    // Names go out as they are, without quotes, so they must be free of blanks and #. Parsed names
    // are, and the linker's "~2" endings keep them so.
    std::string text;
    for (const Graph& graph : package.graphs)
    {
        text += "graph " + graph.name + "\n";
        for (const Input& input : graph.inputs)
        {
            text += std::string(input.constant ? "constant " : "input ") + std::to_string(input.id) + " " +
                    input.name + " " + NameOfType(input.type);
            for (int i = 0; i < InputComponentCount(input.type); ++i)
                text += " " + FormatFloat(input.value[i]);
            text += "\n";
        }
        for (const Output& output : graph.outputs)
        {
            text += "output " + std::to_string(output.id) + " " + output.name + "\n";
            for (const Layer& layer : output.layers)
            {
                text += LayerKeyword(layer.kind);
                // The direction is not an operand; it has to come before them, where LayerLine
                // expects it.
                if (layer.kind == LayerKind::Gradient)
                    text += layer.vertical ? " vertical" : " horizontal";
                for (const Operand& operand : layer.operands)
                    WriteOperand(text, operand);
                text += "\n";
            }
        }
        text += "end\n";
    }
    // Shuffles and selections follow the last "end", because the parser refuses both inside a
    // graph.
    for (const Shuffle& shuffle : package.shuffles)
    {
        text += "shuffle " + std::to_string(shuffle.id) + " " + std::to_string(shuffle.format) + " " +
                std::to_string(shuffle.mipmaps) + " " + (shuffle.levels ? "1" : "0");
        for (const ShuffleChannel& channel : shuffle.channels)
            text += " " + std::to_string(channel.source) + " " + std::to_string(channel.channel) + " " +
                    FormatFloat(channel.low) + " " + FormatFloat(channel.high);
        text += "\n";
    }
    for (uint32_t id : package.selected)
        text += "select " + std::to_string(id) + "\n";
    return text;
}

const Graph* FindGraph(const Package& package, std::string_view name)
{
    // The pointer leads into the package, so it is good only while the package lives and its
    // graphs are not added to or removed.
    for (const Graph& graph : package.graphs)
        if (graph.name == name)
            return &graph;
    return nullptr;
}
} // namespace texkit
