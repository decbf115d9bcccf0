/*
 * Turns each material line into description text, parses that text with the ordinary description
 * parser and appends the objects to the target data file. MaterialReader carries the state from
 * line to line: an "into" line has to come before the materials, and each object then takes the
 * next local id. A refused line is reported and reading goes on with the next one. The asset list
 * comes last, when the names of all materials are known.
 */
#include "tools/orvex-bundle/MaterialGenerator.h"

#include "game/common/EnvironmentNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <vector>

namespace
{
// A file of ours holds a few hundred materials at most: ids past this are a
// slip of the pen, not content.
constexpr int64_t kMaxMaterialLocalID = int64_t(1) << 40;
constexpr size_t kMaxMaterials = 100000;

// How much of its colour each quality tier keeps: the weaker devices' tiers
// are a shade darker, so a look at the screen tells the tiers apart.
constexpr float kTierShades[Game::kMaterialQualitySuffixes.size()] = {0.85f, 0.93f, 1.0f};

bool IsFixedName(const std::string& name)
{
    // Generic, so that the four sets may differ in type, for example in their length.
    const auto holds = [&](const auto& set) { return std::find(set.begin(), set.end(), name) != set.end(); };
    return holds(Game::kFixedMaterialSet1) || holds(Game::kFixedMaterialSet2) ||
           holds(Game::kFixedMaterialSet3) || holds(Game::kFixedMaterialSet4);
}

// Names go into quoted description strings and resource paths.
bool IsPlainName(const std::string& name)
{
    // Quotes, backslashes and spaces do not pass, so a name can be put between quotes without
    // escaping. The cast keeps isalnum defined for bytes above 127.
    return !name.empty() && name.size() < 256 &&
           std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' ||
                                  c == '/';
                       });
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class MaterialReader
{
public:
    MaterialReader(const std::string& sourceName, ContentDescription& content, BuildMessages& messages)
        : m_Source(sourceName), m_Content(content), m_Messages(messages)
    {
    }

    void Read(const std::string& text)
    {
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line))
        {
            ++number;
            // A '#' ends the line even inside quotes. Without one, find gives npos and substr
            // keeps the whole line.
            std::istringstream in(line.substr(0, line.find('#')));
            std::string head;
            if (!(in >> head))
                continue;
            // Set only for lines that hold a word, so after the loop it still names the last such
            // line, where errors of the asset list are reported.
            m_Place = {m_Source, number};
            std::string error;
            if (head == "into")
                ReadTarget(in, error);
            else if (head == "list")
                ReadList(in, error);
            else if (head == "fixed" || head == "quality")
                ReadMaterial(head == "quality", in, error);
            else
                error = "expected into, list, fixed or quality, not " + head;
            if (!error.empty())
                m_Messages.Error(m_Place, error);
        }
        // Waiting until the end lets the "list" line stand before or after the materials it names;
        // the list takes the id after the last material.
        if (!m_ListName.empty())
            EmitList();
    }

private:
    // Fails on an empty string. get() does not skip white space, so std::ws has to do it first.
    static bool ReadQuoted(std::istringstream& in, std::string& out)
    {
        in >> std::ws;
        return in.get() == '"' && std::getline(in, out, '"') && !out.empty();
    }

    void ReadTarget(std::istringstream& in, std::string& error)
    {
        std::string ids, shaderWord;
        int64_t first = -1;
        // The shader has to be '&' and at least one more character, as in "&80000". Testing eof()
        // after std::ws refuses a line with further words.
        if (!m_Target.empty())
            error = "the data file is given twice";
        else if (!ReadQuoted(in, m_Target) || !(in >> ids >> first >> shaderWord >> m_Shader) ||
                 ids != "ids" || shaderWord != "shader" || first < 1 || first > kMaxMaterialLocalID ||
                 !(in >> std::ws).eof() || m_Shader.size() < 2 || m_Shader[0] != '&' ||
                 m_Shader.find_first_of("\"\\ ") != std::string::npos)
        {
            error = "expected: into \"DATA FILE\" ids FIRST shader &SHADER";
            // ReadQuoted wrote straight into m_Target, so a refused line has to empty it again;
            // otherwise a corrected "into" line would count as a second one and materials would
            // pass the check for a data file.
            m_Target.clear();
        }
        else
            m_NextID = first;
    }

    void ReadList(std::istringstream& in, std::string& error)
    {
        std::string name;
        if (!m_ListName.empty())
            error = "the asset list is given twice";
        else if (!ReadQuoted(in, name) || !IsPlainName(name) || !(in >> std::ws).eof())
            error = "expected: list \"ASSET LIST NAME\"";
        else
            m_ListName = name;
    }

    // The checks form one chain, so a line reports its first fault only. The colour test is a
    // negated range, which refuses a NaN as well.
    void ReadMaterial(bool perQuality, std::istringstream& in, std::string& error)
    {
        std::string name;
        float colour[3] = {};
        if (m_Target.empty())
            error = "no data file yet: start with into \"DATA FILE\" ids FIRST shader &SHADER";
        else if (!(in >> name >> colour[0] >> colour[1] >> colour[2]) || !(in >> std::ws).eof())
            error = "expected: NAME R G B";
        else if (!IsPlainName(name))
            error = "a material name holds letters, digits, '_', '-' and '/' only: " + name;
        else if (std::any_of(std::begin(colour), std::end(colour),
                             [](float c) { return !(c >= 0.0f && c <= 1.0f); }))
            error = "colour parts lie between 0 and 1";
        else if (!perQuality && !IsFixedName(name))
            error = name + " is no material name of the game's fixed sets";
        else if (m_Names.size() + Game::kMaterialQualitySuffixes.size() > kMaxMaterials)
            error = "too many materials in one file";
        if (!error.empty())
            return;
        if (!perQuality)
        {
            Emit(name, colour, 1.0f);
            return;
        }
        // Shades are matched to suffixes by position. A suffix added to the game's list without a
        // shade in kTierShades would get 0 and come out black.
        for (size_t tier = 0; tier < Game::kMaterialQualitySuffixes.size(); ++tier)
            Emit(name + Game::kMaterialQualitySuffixes[tier], colour, kTierShades[tier]);
    }

    // The resource path keeps the full name while m_Name takes its last part. With shade 0.85, the
    // colour 0.42 0.62 0.3 is written as 0.357, 0.527 and 0.255, at four significant digits.
    void Emit(const std::string& name, const float (&colour)[3], float shade)
    {
        std::ostringstream text;
        text << std::setprecision(4);
        text << "object Material " << m_NextID << " resource \"" << name << "\"\n"
             << "  m_Name: \"" << LastPart(name) << "\"\n"
             << "  m_Shader: " << m_Shader << "\n"
             << "  m_SavedProperties: {m_Colors: [{first: {name: \"_Color\"}, second: {r: "
             << colour[0] * shade << ", g: " << colour[1] * shade << ", b: " << colour[2] * shade
             << ", a: 1}}]}\n";
        AddObjects(text.str());
        m_Names.push_back(LastPart(name));
    }

    // The list holds what a bundle's assets are asked for by: the last part
    // of each path.
    void EmitList()
    {
        // Adds a backslash and an 'n' rather than a line break, because the names land inside a
        // quoted description string.
        std::string listed;
        for (const std::string& name : m_Names)
            listed += name + "\\n";
        AddObjects("object TextAsset " + std::to_string(m_NextID) + " resource \"" + m_ListName +
                   "\"\n  m_Name: \"" + m_ListName + "\"\n  m_Script: \"" + listed + "\"\n");
    }

    // Expects the text of exactly one object, since the id goes up by one for each call, whether
    // or not the text parsed.
    void AddObjects(const std::string& text)
    {
        FileDescription expanded;
        BuildMessages parse;
        ParseDescriptionText(text, m_Source, expanded, parse);
        for (const std::string& message : parse.errors)
            m_Messages.Error(m_Place, message);
        FileDescription& target = TargetFile();
        for (ObjectDescription& object : expanded.objects)
        {
            // The parser's places count lines of the generated text; the line of the materials
            // file is what a reader can look up.
            object.place = m_Place;
            for (FieldSetting& field : object.fields)
                field.place = m_Place;
            target.objects.push_back(std::move(object));
        }
        ++m_NextID;
    }

    // Shares a file of the same name that is already in the content, and creates it for the first
    // object otherwise. It is looked up anew for each object, so no reference is held while the
    // list of files grows.
    FileDescription& TargetFile()
    {
        for (FileDescription& file : m_Content.files)
            if (file.name == m_Target)
                return file;
        FileDescription& file = m_Content.files.emplace_back();
        file.name = m_Target;
        file.place = m_Place;
        return file;
    }

    std::string m_Source;
    ContentDescription& m_Content;
    BuildMessages& m_Messages;
    SourcePlace m_Place;
    std::string m_Target;
    std::string m_Shader;
    std::string m_ListName;
    // Stays 0 until an "into" line is accepted.
    int64_t m_NextID = 0;
    std::vector<std::string> m_Names;
};
} // namespace

void ExpandMaterialText(const std::string& text, const std::string& sourceName, ContentDescription& content,
                        BuildMessages& messages)
{
    MaterialReader(sourceName, content, messages).Read(text);
}
