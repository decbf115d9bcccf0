#pragma once

// A replay's list of labels (content/replays/REPLAY.labels): one label a
// line, as a player sees it on a screenshot the replay marks.
//
//   # a comment: "#" first on a line
//   language Japanese                      # the rows below: that language's
//                                          # texts, its screenshots in the
//                                          # folder's subfolder of that name
//   MARK X Y W H SIZE #RRGGBB KEY          # a label whose text is the key's
//   MARK X Y W H SIZE #RRGGBB "TEXT"       # a label that shows TEXT itself
//   MARK X Y W H SIZE wrap=N #RRGGBB KEY   # a label wrapping at N pixels
//
// MARK is the screenshot's mark (frame-NNNNN-MARK.png); X Y W H the
// rectangle, in pixels from the top left, that holds the label's text and
// nothing else of its colour; SIZE the label's line height in pixels (the
// font's size at the label's scale); #RRGGBB the text's colour. Rows before
// any "language" line are English, their screenshots in the folder itself.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace labels
{

struct Colour
{
    int32_t r = 0, g = 0, b = 0;
};

struct LabelRow
{
    int line = 0;
    std::string language;
    // Empty for the rows read from the screenshot folder itself.
    std::string folder;
    std::string mark;
    int32_t x = 0, y = 0, width = 0, height = 0;
    // Pixels, and fractions of one: a label's scale is in UI units.
    double size = 0.0;
    // The label's line width in pixels, its text wrapped at it; 0: one line.
    double wrap = 0.0;
    Colour colour;
    // A language key, or the text itself when `literal` is set.
    std::string key;
    bool literal = false;
};

// The language every row before a "language" line reads.
inline constexpr char kListLanguage[] = "English";

// False after "file:line: text" messages; the rows read stay in `rows`.
bool ReadLabelList(const std::string& path, const std::string& text, std::vector<LabelRow>& rows,
                   std::ostream& messages);

// The languages the list's rows read, in their first order.
std::vector<std::string> ListLanguages(const std::vector<LabelRow>& rows);

} // namespace labels
