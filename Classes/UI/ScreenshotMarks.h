#pragma once
// Which presented frames a run writes as screenshots, and under which names.
// Without marks every frame is written, as "frame-NNNNN.png"; once an input
// file marks frames ("FRAME screenshot [LABEL]"), only the marked ones are, as
// "frame-NNNNN.png" or "frame-NNNNN-LABEL.png" (a PNG costs tens of
// milliseconds, so long runs choose their frames).

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ScreenshotMarks
{
public:
    // A label becomes part of a file name: 1 to 32 letters, digits, '-' or '_'.
    static bool IsValidLabel(const std::string& label);

    // Marks the frame; an empty label names the file by its frame alone. A
    // frame may carry several labels, each written as its own file. A label
    // that is not valid marks nothing and answers false: the name must never
    // reach outside the screenshot folder, whoever passes it.
    bool Add(uint64_t frame, const std::string& label);
    bool IsEmpty() const { return m_Marks.empty(); }
    // The files the presented frame is written to (none for an unmarked
    // frame while others are marked).
    std::vector<std::string> FileNamesFor(uint64_t frame) const;

private:
    std::set<std::pair<uint64_t, std::string>> m_Marks;
};
