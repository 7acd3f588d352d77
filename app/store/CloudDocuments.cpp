/*
 * Turns the database's REST text into model values and dates into its timestamp text. A list reply
 * is parsed once, each result's document is checked for a name, and CloudProject::initFromDocument
 * then decodes the project held as JSON text inside the "json" field. A broken reply gives up the
 * whole page, whereas a document without a usable project is only left out of the projects. The
 * date arithmetic is done on whole days and seconds, with the fraction handled apart.
 */
#include "store/CloudDocuments.hpp"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/Errors.hpp"
#include "document/DocumentJson.hpp"

namespace tavrelo {

namespace {

using Json = nlohmann::json;

// Days from 1970-01-01 to the proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399; plain division would
    // round towards zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The -3 wraps in unsigned arithmetic and still gives the right month:
    // April is 1, and (153 * 1 + 2) / 5 = 31, the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01.
    // For 1970-01-01 the era is 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of daysFromCivil. For day 0 the era is 4 and doe 135080, giving yoe 369, doy 306 and mp
// 10, which is January, day 1; January and February add the year back, so y is 1970.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; parseTimestamp tests the month before it
// calls this.
unsigned daysInMonth(long long y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `at`, moving on.
bool digits(std::string_view text, std::size_t& at, std::size_t count, unsigned& out) {
    if (text.size() < at + count) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<unsigned>(c - '0');
    }
    at += count;
    return true;
}

// Accepts a, or b when one is given, and moves on only when it matches.
bool expect(std::string_view text, std::size_t& at, char a, char b = '\0') {
    if (at >= text.size() || (text[at] != a && (b == '\0' || text[at] != b))) return false;
    ++at;
    return true;
}

// Returns a pointer into the document, valid only as long as the document is; null when any level
// is missing or not an object. textValue accepts that null, so the two can be chained without a
// test between them.
const Json* field(const Json& document, const char* name) {
    if (!document.is_object()) return nullptr;
    const auto fields = document.find("fields");
    if (fields == document.end() || !fields->is_object()) return nullptr;
    const auto value = fields->find(name);
    return value == fields->end() || !value->is_object() ? nullptr : &*value;
}

const std::string* textValue(const Json* value, const char* kind) {
    if (!value) return nullptr;
    const auto entry = value->find(kind);
    return entry == value->end() || !entry->is_string() ? nullptr : entry->get_ptr<const std::string*>();
}

} // namespace

std::optional<Date> parseTimestamp(std::string_view text) {
    std::size_t at = 0;
    unsigned year, month, day, hour, minute, second;
    if (!digits(text, at, 4, year) || !expect(text, at, '-') || !digits(text, at, 2, month) ||
        !expect(text, at, '-') || !digits(text, at, 2, day) || !expect(text, at, 'T', 't') ||
        !digits(text, at, 2, hour) || !expect(text, at, ':') || !digits(text, at, 2, minute) ||
        !expect(text, at, ':') || !digits(text, at, 2, second))
        return std::nullopt;
    // The order matters: the month is tested before daysInMonth uses it. A second of 60 is
    // refused, so leap seconds do not parse.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t count = 0;
        double scale = 0.1;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++count > 9) return std::nullopt;
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (count == 0) return std::nullopt;
    }
    long long offset = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        unsigned offsetHours, offsetMinutes;
        if (!digits(text, at, 2, offsetHours) || !expect(text, at, ':') || !digits(text, at, 2, offsetMinutes) ||
            offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        // The offset is what local time is ahead of UTC, so it is subtracted below: 07:20:00+02:00
        // becomes 05:20:00Z.
        offset = sign * static_cast<long long>(offsetHours * 3600 + offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    const long long unix = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return Date::fromUnixSeconds(static_cast<double>(unix) + fraction);
}

std::string formatTimestamp(Date date) {
    const double unix = date.unixSeconds();
    // Rounding down keeps the fraction positive before 1970: -0.25 becomes whole -1 and 750000000
    // nanoseconds.
    long long whole = static_cast<long long>(std::floor(unix));
    long long nanos = std::llround((unix - static_cast<double>(whole)) * 1e9);
    // Rounding can reach a full second, for which nine digits have no room, so it is carried.
    if (nanos >= 1000000000) {
        ++whole;
        nanos -= 1000000000;
    }
    long long days = whole / 86400, rest = whole % 86400;
    // Division rounds towards zero, so negative times need a step back: -1 gives day -1 and 86399
    // seconds, 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    char out[96];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%09lldZ", year, month, day, rest / 3600,
                  rest / 60 % 60, rest % 60, nanos);
    return out;
}

std::optional<CloudProject> CloudProject::initFromDocument(const nlohmann::json& document) {
    const std::string* json = textValue(field(document, "json"), "stringValue");
    if (!json) return std::nullopt;
    CloudProject cloud;
    try {
        cloud.project = decodeJson<Project>(*json);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    if (cloud.project.levels.empty()) return std::nullopt;
    if (const std::string* time = textValue(field(document, "updatedAt"), "timestampValue"))
        cloud.updatedAt = parseTimestamp(*time);
    return cloud;
}

std::optional<ProjectListPage> readProjectListPage(std::string_view body) {
    // With exceptions turned off, malformed text yields a discarded value, which the array test
    // below refuses as well.
    const Json reply = Json::parse(body.begin(), body.end(), nullptr, false);
    if (!reply.is_array()) return std::nullopt;
    ProjectListPage page;
    for (const Json& result : reply) {
        if (!result.is_object()) return std::nullopt;
        const auto document = result.find("document");
        if (document == result.end()) continue; // a result that only carries the read time
        const auto name = document->is_object() ? document->find("name") : document->end();
        if (name == document->end() || !name->is_string()) return std::nullopt;
        // Counted and named before the project is decoded, so a document that holds no project
        // still moves the cursor on.
        ++page.documents;
        page.lastName = name->get<std::string>();
        const Json* updatedAt = field(*document, "updatedAt");
        // Kept as the JSON text received: a Date made by parseTimestamp goes through a double,
        // which cannot hold nine fraction digits for present-day times.
        page.lastUpdatedAt = updatedAt ? updatedAt->dump() : Json{{"nullValue", nullptr}}.dump();
        if (auto project = CloudProject::initFromDocument(*document))
            page.projects.push_back(std::move(*project));
    }
    return page;
}

std::optional<std::vector<CloudProject>> readProjectListReply(std::string_view body) {
    auto page = readProjectListPage(body);
    if (!page) return std::nullopt;
    return std::move(page->projects);
}

} // namespace tavrelo
