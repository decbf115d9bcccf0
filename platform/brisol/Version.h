#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace brisol
{

// System.Version: two to four non-negative numbers, "major.minor[.build
// [.revision]]"; an absent build or revision reads as -1.
class Version : public Object
{
    BRISOL_CLASS(Version, Object)

public:
    // ArgumentOutOfRangeException for a negative part.
    void ctor(int32_t major, int32_t minor);
    void ctor(int32_t major, int32_t minor, int32_t build);
    void ctor(int32_t major, int32_t minor, int32_t build, int32_t revision);

    // False with `result` null unless the whole text is two to four parts of
    // decimal digits (blanks around a part allowed) each within Int32:
    // "9.3.2" parses, "10", "9.", "9.-1", "9.3.2.1.0" and "9a.3" do not.
    static bool TryParse(Ref<String> text, Ref<Version>& result);

    int32_t get_Major() const { return m_Major; }
    int32_t get_Minor() const { return m_Minor; }
    int32_t get_Build() const { return m_Build; }
    int32_t get_Revision() const { return m_Revision; }

    // The parts that are there, joined by full stops.
    std::string ToString() const;
    Ref<String> ToText() const;

private:
    int32_t m_Major;
    int32_t m_Minor;
    int32_t m_Build;
    int32_t m_Revision;
};

} // namespace brisol
