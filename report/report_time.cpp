// ISO 8601 read by hand (a fixed form, on every line of a log of millions), local times
// through localtime_r/mktime, so the TZ variable and the system's zone are honoured.
#include "report/report_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace report {
namespace {

// A cursor over the text. The parsers below share one by reference, so each starts where the last
// stopped; after a failed read it may stand in mid-field, and callers give the whole text up.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    // Reads exactly `digits` digits: "07" gives 0 * 10 + 7 = 7, while "7:" fails when two are
    // wanted. No sign or space is taken, so the value is never negative.
    bool number(int digits, int& value) {
        value = 0;
        for (int i = 0; i < digits; ++i, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9')
                return false;
            value = value * 10 + (text[at] - '0');
        }
        return true;
    }
    bool take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool done() const { return at == text.size(); }
};

struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The date, and the time of day when there is one ("T" and at least hours and minutes).
bool readDateTime(Reader& in, Parts& parts, bool& hasTime) {
    if (!in.number(4, parts.year) || !in.take('-') || !in.number(2, parts.month) || !in.take('-') ||
        !in.number(2, parts.day))
        return false;
    const std::chrono::year_month_day date{std::chrono::year(parts.year),
                                           std::chrono::month(static_cast<unsigned>(parts.month)),
                                           std::chrono::day(static_cast<unsigned>(parts.day))};
    // Two digits allow a month 13 or a 30 February; refused here, so the conversions to seconds
    // get only dates that exist.
    if (!date.ok())
        return false;
    // A date alone succeeds here; whatever follows it stays in the reader, for readOffset to
    // accept or refuse.
    hasTime = in.take('T');
    if (!hasTime)
        return true;
    if (!in.number(2, parts.hour) || !in.take(':') || !in.number(2, parts.minute))
        return false;
    if (in.take(':') && !in.number(2, parts.second))
        return false;
    // A fraction needs at least one digit and is then dropped: 14:57:00.9 counts as 14:57:00.
    if (in.take('.') || in.take(',')) {
        const std::size_t fraction = in.at;
        while (in.at < in.text.size() && in.text[in.at] >= '0' && in.text[in.at] <= '9')
            ++in.at;
        if (in.at == fraction)
            return false;
    }
    // 24:00 and leap seconds are not what the player writes; 23:59:60 is refused too.
    return parts.hour < 24 && parts.minute < 60 && parts.second < 60;
}

// Whole days since the epoch plus the time of day: 1970-01-02T00:00:10 gives 1 * 86400 + 10 =
// 86410. The day count is widened before it is multiplied, as 32 bits would run out in 2038.
std::int64_t utcSeconds(const Parts& parts) {
    using namespace std::chrono;
    const sys_days days{year_month_day{year(parts.year), month(static_cast<unsigned>(parts.month)),
                                       day(static_cast<unsigned>(parts.day))}};
    return static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + parts.hour * 3600 +
           parts.minute * 60 + parts.second;
}

// The zone's offset east of UTC in seconds, or nothing when the text has none.
bool readOffset(Reader& in, std::optional<int>& offset) {
    // An empty rest is a success that leaves `offset` unset, which callers tell apart from the 0
    // of "Z".
    if (in.done())
        return true;
    if (in.take('Z')) {
        offset = 0;
        return in.done();
    }
    const bool east = in.take('+');
    if (!east && !in.take('-'))
        return false;
    int hours = 0;
    int minutes = 0;
    if (!in.number(2, hours))
        return false;
    // The minutes may be absent, and so may the colon before them: +01, +0100 and +01:00 all give
    // 3600.
    if (!in.done()) {
        in.take(':');
        if (!in.number(2, minutes))
            return false;
    }
    if (!in.done() || hours > 23 || minutes > 59)
        return false;
    offset = (east ? 1 : -1) * (hours * 3600 + minutes * 60);
    return true;
}

std::tm localParts(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    ::localtime_r(&time, &parts);
    return parts;
}

std::int64_t localSeconds(const Parts& parts) {
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A negative value makes mktime work out from the zone's rules whether summer time holds on
    // that date; 0 would put summer times an hour off.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// The zone name in a path of the system's zone database (".../zoneinfo/Europe/Berlin").
std::string zoneOfPath(const std::string& path) {
    const std::size_t found = path.find("zoneinfo/");
    // 9 is the length of "zoneinfo/". A path without it gives an empty string, which callers take
    // as no zone found.
    return found == std::string::npos ? std::string() : path.substr(found + 9);
}

}  // namespace

std::optional<std::int64_t> secondsOfIsoTime(std::string_view time) {
    Reader in{time};
    Parts parts;
    bool hasTime = false;
    std::optional<int> offset;
    if (!readDateTime(in, parts, hasTime) || !hasTime || !readOffset(in, offset) || !offset)
        return std::nullopt;
    // A zone east of UTC is ahead of it, so its offset comes off: 14:57 at +01:00 is 13:57 UTC.
    return utcSeconds(parts) - *offset;
}

std::string localZoneName() {
    // TZ goes before the system's files, as it does for localtime_r. Set but empty it means UTC; a
    // leading colon is dropped and a full path cut to its zone name.
    if (const char* tz = std::getenv("TZ"); tz != nullptr) {
        std::string zone = *tz == ':' ? tz + 1 : tz;
        if (zone.empty())
            return "UTC";
        const std::string fromPath = zoneOfPath(zone);
        return fromPath.empty() ? zone : fromPath;
    }
    // Gives a name only where /etc/localtime is a symlink into the zone database; for a plain copy
    // read_symlink reports an error and the next source is tried.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error && !zoneOfPath(target.string()).empty())
        return zoneOfPath(target.string());
    std::string zone;
    if (std::ifstream file("/etc/timezone"); file && std::getline(file, zone) && !zone.empty())
        return zone;
    const std::tm now = localParts(static_cast<std::int64_t>(std::time(nullptr)));
    return now.tm_zone != nullptr ? now.tm_zone : "UTC";
}

std::string readableTime(std::int64_t seconds) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm parts = localParts(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%d %s %d, %02d:%02d", parts.tm_mday,
                  kMonths[parts.tm_mon % 12], parts.tm_year + 1900, parts.tm_hour, parts.tm_min);
    return text;
}

std::string isoLocalTime(std::int64_t seconds) {
    const std::tm parts = localParts(seconds);
    const long offset = parts.tm_gmtoff;
    // The sign is printed apart, so the minutes come from the absolute value: -12600 gives 210,
    // printed as -03:30.
    const int minutes = static_cast<int>((offset < 0 ? -offset : offset) / 60 % (24 * 60));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::optional<std::int64_t> secondsOfDate(std::string_view date, bool endOfDay) {
    Reader in{date};
    Parts parts;
    bool hasTime = false;
    std::optional<int> offset;
    // A zone needs a time of day beside it: 2027-01-02Z is refused.
    if (!readDateTime(in, parts, hasTime) || !readOffset(in, offset) || (!hasTime && offset))
        return std::nullopt;
    if (!hasTime && endOfDay) {
        parts.hour = 23;
        parts.minute = 59;
        parts.second = 59;
    }
    return offset ? utcSeconds(parts) - *offset : localSeconds(parts);
}

}  // namespace report
