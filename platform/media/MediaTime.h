#pragma once
// Stands in for the media framework's rational time (CMTime): a count of
// `timescale` ticks. Times of different scales compare exactly, by cross
// multiplication; an invalid time (flags without the valid bit) compares
// below every valid one, so "not later than" holds for a fresh field.

#include <cstdint>

namespace media
{
struct MediaTime
{
    static constexpr uint32_t kValid = 1;

    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;

    static MediaTime Make(int64_t value, int32_t timescale)
    {
        return timescale > 0 ? MediaTime{value, timescale, kValid, 0} : MediaTime{};
    }
    static MediaTime Zero() { return Make(0, 1); }
    // Seconds at the scale, rounded to the nearest tick.
    static MediaTime FromSeconds(double seconds, int32_t timescale);

    bool IsValid() const { return (flags & kValid) != 0; }
    // 0 for an invalid time.
    double Seconds() const;
};

// -1, 0 or 1; an invalid time is below every valid one and equal to another invalid one.
int Compare(const MediaTime& a, const MediaTime& b);
inline bool operator==(const MediaTime& a, const MediaTime& b) { return Compare(a, b) == 0; }
inline bool operator<(const MediaTime& a, const MediaTime& b) { return Compare(a, b) < 0; }
inline bool operator<=(const MediaTime& a, const MediaTime& b) { return Compare(a, b) <= 0; }
inline bool operator>(const MediaTime& a, const MediaTime& b) { return Compare(a, b) > 0; }
} // namespace media
