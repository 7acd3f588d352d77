#pragma once
// An instant, as seconds since 2001-01-01 00:00:00 UTC.

#include <compare>

namespace tavrelo {

struct Date {
    double seconds = 0;

    // Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
    static constexpr double unixOffset = 978307200.0;

    static Date now();
    // 0001-01-01 00:00:00 UTC (proleptic Gregorian): earlier than any date a document or a clock gives.
    static constexpr Date distantPast() { return Date{-63113904000.0}; }
    static constexpr Date fromUnixSeconds(double unixSeconds) { return Date{unixSeconds - unixOffset}; }
    constexpr double unixSeconds() const { return seconds + unixOffset; }

    friend constexpr bool operator==(const Date&, const Date&) = default;
    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

} // namespace tavrelo
