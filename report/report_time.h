// Times in the report: the log's ISO 8601 times read into seconds, and shown back in the
// trainer's local time zone, readable ("2 Jan 2027, 14:57") or as ISO 8601 with the
// zone's offset ("2027-01-02T14:57:00+01:00") for other tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace report {

// Seconds since the epoch of "YYYY-MM-DDTHH:MM:SS", with fractions of a second or not,
// ending in "Z" or an offset "+HH:MM" ("+HHMM", "+HH"); nothing for anything else.
std::optional<std::int64_t> secondsOfIsoTime(std::string_view time);

// The local time zone's name as the system gives it ("Europe/Berlin", "UTC"), else its
// abbreviation now ("CET").
std::string localZoneName();

// "2 Jan 2027, 14:57" in the local time zone.
std::string readableTime(std::int64_t seconds);

// "2027-01-02T14:57:00+01:00" in the local time zone.
std::string isoLocalTime(std::int64_t seconds);

// A DATE of --since or --until: "2027-01-02" (the day's first second, or with
// `endOfDay` its last, in the local time zone), "2027-01-02T14:00" or
// "2027-01-02T14:00:30" (local), or an ISO 8601 time with its zone. Nothing for
// anything else.
std::optional<std::int64_t> secondsOfDate(std::string_view date, bool endOfDay);

}  // namespace report
