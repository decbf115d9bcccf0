/*
 * Parses the text description of an atlas, one statement per line, into a list of entries and a
 * list of fonts. Each line is split into words, the first word picks a reader, and the readers
 * take the remaining words in order through a shared cursor. A single error string per line links
 * the stages: whichever step fails fills it, and the outer loop prints it with file and line
 * number and goes on, so one run can report several mistakes. Line order matters, because glyph
 * and kerning lines belong to the latest font before them.
 */
#include "tools/orvex-atlas/AtlasDescription.h"

#include "tools/orvex-atlas/FontBuilder.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>

namespace atlas
{

namespace
{

// The words of one line: bare words, and quoted texts (with \" and \\).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    // The loop header does not advance; each branch below moves the position itself.
    for (size_t at = 0; at < line.size();)
    {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++at;
            continue;
        }
        // A comment starts the line or is '#' followed by a blank; colours
        // (#RRGGBBAA) never come first.
        if (c == '#' && (words.empty() || at + 1 >= line.size() || line[at + 1] == ' ' || line[at + 1] == '\t'))
            break;
        std::string word;
        if (c == '"')
        {
            // A backslash is dropped and the character after it taken as it is, so "a \"b\""
            // becomes a "b", and \n becomes a plain n.
            bool closed = false;
            for (++at; at < line.size(); ++at)
            {
                if (line[at] == '"')
                {
                    closed = true;
                    ++at;
                    break;
                }
                if (line[at] == '\\' && at + 1 < line.size())
                    ++at;
                word += line[at];
            }
            if (!closed)
            {
                error = "the quoted text is not closed";
                return false;
            }
        }
        else
            for (; at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r'; ++at)
                word += line[at];
        // Reached for quoted texts of no length too, so "" counts as a word. A closing quote ends
        // the word even without a blank: "a"b gives two words.
        words.push_back(word);
    }
    return true;
}

// A cursor over the words of one line. Each reading method answers false once it has set the
// error, so calls can be chained with && and stop at the first failure with its message intact. It
// holds references to the words and the error text, which must outlive it.
class LineReader
{
public:
    LineReader(const std::vector<std::string>& words, std::string& error) : m_Words(words), m_Error(error) {}

    bool More() const { return m_At < m_Words.size(); }
    bool Word(std::string& word, const char* what)
    {
        if (!More())
            return Fail(std::string("missing ") + what);
        word = m_Words[m_At++];
        return true;
    }
    bool Int(int32_t& value, const char* what, int32_t min, int32_t max)
    {
        std::string word;
        if (!Word(word, what))
            return false;
        // The whole word has to be used up, so "12px" is refused, and so is "+5", as from_chars
        // takes no plus sign. The value is already stored when the range check fails, so callers
        // must go by the result, not the value.
        const auto [end, result] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result != std::errc() || end != word.data() + word.size())
            return Fail(std::string(what) + " '" + word + "' is no whole number");
        if (value < min || value > max)
            return Fail(std::string(what) + " " + word + " is outside " + std::to_string(min) + " to " +
                        std::to_string(max));
        return true;
    }
    bool Colour(Rgba& colour, const char* what)
    {
        std::string word;
        if (!Word(word, what))
            return false;
        // Nine characters are '#' and four pairs of digits; this length check keeps the pair reads
        // below inside the word. #FF800040 gives 255, 128, 0 and 64.
        if (word.size() != 9 || word[0] != '#')
            return Fail(std::string(what) + " '" + word + "' is not #RRGGBBAA");
        uint8_t channels[4];
        for (int channel = 0; channel < 4; ++channel)
        {
            const char* digits = word.data() + 1 + channel * 2;
            // Checking the end catches a pair with one good digit, such as "1G", which would
            // otherwise parse as 1.
            const auto [end, result] = std::from_chars(digits, digits + 2, channels[channel], 16);
            if (result != std::errc() || end != digits + 2)
                return Fail(std::string(what) + " '" + word + "' is not #RRGGBBAA");
        }
        colour = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    bool Expect(const char* keyword)
    {
        std::string word;
        if (!Word(word, keyword))
            return false;
        if (word != keyword)
            return Fail(std::string("expected '") + keyword + "', not '" + word + "'");
        return true;
    }
    bool Fail(const std::string& text)
    {
        // Returns false so that a caller can report and leave in one expression.
        m_Error = text;
        return false;
    }

private:
    const std::vector<std::string>& m_Words;
    size_t m_At = 0;
    std::string& m_Error;
};

bool ReadInsets(LineReader& reader, Insets& insets, const char* what)
{
    // The words come in the order left, top, right, bottom, and && guarantees that they are read
    // in that order.
    return reader.Int(insets.left, what, 0, kMaxSide) && reader.Int(insets.top, what, 0, kMaxSide) &&
           reader.Int(insets.right, what, 0, kMaxSide) && reader.Int(insets.bottom, what, 0, kMaxSide);
}

bool ReadEntryOptions(LineReader& reader, Entry& entry)
{
    // Options may come in any order, and a repeated one overwrites the earlier values. The word
    // read here cannot be missing, as the loop condition has just checked for it.
    while (reader.More())
    {
        std::string option;
        reader.Word(option, "option");
        if (option == "border")
        {
            if (!ReadInsets(reader, entry.border, "border"))
                return false;
        }
        else if (option == "margin")
        {
            if (!ReadInsets(reader, entry.margin, "margin"))
                return false;
        }
        else
            return reader.Fail("unknown option '" + option + "'");
    }
    return true;
}

bool ReadSize(LineReader& reader, Entry& entry)
{
    // Sizes start at 1, so a generated entry has at least one pixel.
    return reader.Int(entry.width, "width", 1, kMaxSide) && reader.Int(entry.height, "height", 1, kMaxSide);
}

bool ReadKerning(LineReader& reader, Font& font)
{
    Kerning pair;
    // 0x10FFFF is the last Unicode code point. The amount may be negative, to pull a pair closer
    // together.
    if (!reader.Int(pair.first, "first character", 0, 0x10FFFF) ||
        !reader.Int(pair.second, "second character", 0, 0x10FFFF) ||
        !reader.Int(pair.amount, "amount", -kMaxSide, kMaxSide))
        return false;
    font.kernings.push_back(pair);
    // True at the end of the line; otherwise Fail records the message and makes the result false.
    // The other statements end with the same pattern.
    return !reader.More() || reader.Fail("unexpected text after the kerning");
}

bool ReadGlyph(LineReader& reader, Font& font)
{
    Glyph glyph;
    // Eight numbers in fixed order: character, x, y, width, height, both offsets, advance. Width
    // and height may be 0, which suits a blank such as the space.
    if (!reader.Int(glyph.code, "character", 0, 0x10FFFF) || !reader.Int(glyph.x, "x", 0, kMaxSide) ||
        !reader.Int(glyph.y, "y", 0, kMaxSide) || !reader.Int(glyph.width, "width", 0, kMaxSide) ||
        !reader.Int(glyph.height, "height", 0, kMaxSide) ||
        !reader.Int(glyph.offsetX, "x offset", -kMaxSide, kMaxSide) ||
        !reader.Int(glyph.offsetY, "y offset", -kMaxSide, kMaxSide) ||
        !reader.Int(glyph.advance, "advance", -kMaxSide, kMaxSide))
        return false;
    font.glyphs.push_back(glyph);
    return !reader.More() || reader.Fail("unexpected text after the glyph");
}

bool IsEntryKeyword(const std::string& keyword)
{
    // Must agree with ReadEntryBody, which treats any keyword it does not test for as a font. A
    // new kind of entry needs a place in both.
    return keyword == "image" || keyword == "solid" || keyword == "gradient" || keyword == "frame" ||
           keyword == "font";
}

// "family FAMILY... size N chars RANGES [tables FOLDER group GROUP]": the
// families' installed typefaces rendered now, its block kept in the entry.
// The group's tables add their characters, each of which some family must
// have.
bool ReadFamilyFont(LineReader& reader, Entry& entry, Font& font, int64_t& pixelsLeft, const std::string& folder)
{
    GlyphRequest request;
    std::vector<std::string> families;
    // Collects names up to the word "size". If the line ends first, Word fails and stops the loop,
    // and the read of the size below fails in turn and reports the error. With no name at all, the
    // missing family is reported instead.
    for (std::string word; reader.Word(word, "size") && word != "size";)
        families.push_back(word);
    if (families.empty())
        return reader.Fail("missing family");
    std::string ranges, tables, groupName;
    if (!reader.Int(request.pixelSize, "size", 1, kMaxFontPixels) || !reader.Expect("chars") ||
        !reader.Word(ranges, "characters"))
        return false;
    // Stays empty if the line ends after the character ranges, and holds "tables" if the optional
    // part follows; the next check relies on that.
    std::string word;
    if (reader.More() && (!reader.Word(word, "tables") || word != "tables"))
        return reader.Fail("unexpected text after the font");
    if (!word.empty() &&
        (!reader.Word(tables, "tables") || !reader.Expect("group") || !reader.Word(groupName, "group")))
        return false;
    if (reader.More())
        return reader.Fail("unexpected text after the font");
    std::string error;
    if (!ParseCharacterRanges(ranges, request.codes, error))
        return reader.Fail(error);
    if (!groupName.empty())
    {
        // The tables folder is taken relative to the description's folder; joining paths this way
        // lets an absolute one replace it. The characters found go into a separate list from the
        // ranges, as required ones.
        size_t group = 0;
        if (!FindFontGroup(groupName, group, error) ||
            !CollectGroupCharacters((std::filesystem::path(folder) / tables).string(), group, request.required,
                                    error))
            return reader.Fail(error);
    }
    // Typefaces keep the order in which the families were written, and one family that is not
    // installed fails the whole statement.
    for (const std::string& family : families)
    {
        const std::optional<Typeface> typeface = FindFamilyTypeface(family);
        if (!typeface)
            return reader.Fail("no installed font of the family \"" + family + "\"");
        request.typefaces.push_back(*typeface);
    }
    // The first family stands for the font. A family that is not empty also marks the glyphs as
    // rendered, which makes ReadStatement refuse glyph and kerning lines for this font.
    font.family = families.front();
    RenderedFont rendered;
    // The pixel allowance is passed by reference from the description, so all family fonts draw on
    // the same count. The typeface's path is put before the error just when there is one family;
    // with several, the message cannot be pinned to one of them.
    if (!RenderFont(request, pixelsLeft, rendered, error))
        return reader.Fail((families.size() == 1 ? request.typefaces.front().path + ": " : "") + error);
    font.size = rendered.font.size;
    font.base = rendered.font.base;
    font.glyphs = std::move(rendered.font.glyphs);
    font.kernings = std::move(rendered.font.kernings);
    // The file field still holds the word "family" from the parser, which is not a path.
    entry.file.clear();
    // Held by shared pointer, so copying the entry into the description's list does not copy the
    // pixels.
    entry.block = std::make_shared<const Image>(std::move(rendered.block));
    return true;
}

// The words after an entry's name, by its keyword.
bool ReadEntryBody(const std::string& keyword, LineReader& reader, Entry& entry, Font& font, int64_t& pixelsLeft,
                   const std::string& folder)
{
    if (keyword == "image")
    {
        entry.kind = Entry::Kind::kImage;
        return reader.Word(entry.file, "file") && ReadEntryOptions(reader, entry);
    }
    if (keyword == "solid")
    {
        entry.kind = Entry::Kind::kSolid;
        return ReadSize(reader, entry) && reader.Colour(entry.first, "colour") && ReadEntryOptions(reader, entry);
    }
    if (keyword == "gradient")
    {
        entry.kind = Entry::Kind::kGradient;
        return ReadSize(reader, entry) && reader.Colour(entry.first, "top colour") &&
               reader.Colour(entry.second, "bottom colour") && ReadEntryOptions(reader, entry);
    }
    if (keyword == "frame")
    {
        entry.kind = Entry::Kind::kFrame;
        return ReadSize(reader, entry) && reader.Int(entry.radius, "radius", 0, kMaxSide / 2) &&
               reader.Int(entry.thickness, "thickness", 0, kMaxSide / 2) &&
               reader.Colour(entry.first, "edge colour") && reader.Colour(entry.second, "fill colour") &&
               ReadEntryOptions(reader, entry);
    }
    // The remaining keyword is font. Entry and font carry the same name, which ties the two lists
    // together.
    entry.kind = Entry::Kind::kFont;
    font.name = entry.name;
    if (!reader.Word(entry.file, "file"))
        return false;
    // The word "family" in the file's place selects rendering. Any other word is kept as the file,
    // followed by size and base, as in "font NAME FILE size 32 base 26", with the glyphs on later
    // lines.
    if (entry.file == "family")
        return ReadFamilyFont(reader, entry, font, pixelsLeft, folder);
    return reader.Expect("size") && reader.Int(font.size, "size", 1, kMaxSide) &&
           reader.Expect("base") && reader.Int(font.base, "base", -kMaxSide, kMaxSide) &&
           (!reader.More() || reader.Fail("unexpected text after the font"));
}

// One statement; false with `error` set.
bool ReadStatement(const std::vector<std::string>& words, Description& description, const std::string& folder,
                   std::string& error)
{
    LineReader reader(words, error);
    std::string keyword;
    reader.Word(keyword, "statement");
    if (keyword == "padding")
        return reader.Int(description.padding, "padding", 0, 64) &&
               (!reader.More() || reader.Fail("unexpected text after the padding"));
    if (keyword == "glyph" || keyword == "kerning")
    {
        // The latest font is the target, even if images or other entries were declared after it,
        // since fonts have a list of their own.
        if (description.fonts.empty())
            return reader.Fail(keyword + " before any font");
        if (!description.fonts.back().family.empty())
            return reader.Fail(keyword + " of font '" + description.fonts.back().name +
                               "', whose glyphs are rendered from its family");
        return keyword == "glyph" ? ReadGlyph(reader, description.fonts.back())
                                  : ReadKerning(reader, description.fonts.back());
    }
    if (!IsEntryKeyword(keyword))
        return reader.Fail("unknown statement '" + keyword + "'");
    // Filled as locals and appended after the whole statement has been read, so a line that fails
    // in its body leaves no half-read entry behind.
    Entry entry;
    Font font;
    if (!reader.Word(entry.name, "name") ||
        !ReadEntryBody(keyword, reader, entry, font, description.glyphPixelsLeft, folder))
        return false;
    description.entries.push_back(entry);
    if (entry.kind == Entry::Kind::kFont)
        description.fonts.push_back(font);
    return true;
}

} // namespace

// Answers false if any line had an error, but still reads to the end. The description then holds
// whatever the other lines added, so callers must go by the result before they use it.
bool ParseDescription(const std::string& text, const std::string& fileName, Description& description,
                      std::ostream& messages)
{
    std::istringstream lines(text);
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    std::set<std::string> names;
    bool ok = true;
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Blank and comment lines count too, so the numbers match those of a text editor.
        ++number;
        std::vector<std::string> words;
        std::string error;
        // Comparing the count afterwards shows whether the line added an entry; padding, glyph and
        // kerning lines do not, and must not renumber the entry before them.
        const size_t entries = description.entries.size();
        if (SplitWords(line, words, error) && !words.empty() &&
            ReadStatement(words, description, folder.empty() ? "." : folder, error) &&
            description.entries.size() > entries)
        {
            Entry& entry = description.entries.back();
            entry.line = number;
            // Names are shared by all kinds of entry, so an image and a font cannot both be called
            // "main". The duplicate stays in the list, but the error makes the parse fail.
            if (!names.insert(entry.name).second)
                error = "a second entry named '" + entry.name + "'";
        }
        // The text itself is the signal: splitting, reading and the duplicate check all report
        // through it, and it starts out empty on each line.
        if (!error.empty())
        {
            messages << fileName << ":" << number << ": " << error << "\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace atlas
