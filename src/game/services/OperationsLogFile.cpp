/*
 * Reads and writes the two stored forms of the operations log, keeping each entry's JSON text as
 * it stands. ReadArray cuts the file into elements with ValueEnd and parses them one at a time,
 * while ReadJournal cuts at line ends and uses ReadEntry; both rely on EntryOf to check the
 * sequence number. The array is strict about its structure and fails as a whole, whereas the
 * journal drops just the lines it cannot use.
 */
#include "game/services/OperationsLogFile.h"

#include <cstddef>
#include <cstdint>

#include "foundation/fields/Json.h"

namespace game::OperationsLogFile {

namespace {

// Exactly the four white space characters of JSON; std::isspace accepts more and depends on the
// locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
}

/// The end of the JSON value starting at `at` (one past its last character), found by
/// its brackets and strings only; the value itself is checked by the parser later.
std::optional<std::size_t> ValueEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return std::nullopt;
    const char first = text[at];
    if (first != '{' && first != '[' && first != '"') {
        // A number, true, false or null runs up to white space, a comma or a closing bracket. The
        // result may be empty, as for a missing element, and it is left to the parser to judge.
        std::size_t end = at;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != ',' && text[end] != ']') ++end;
        return end;
    }
    // Both bracket kinds share one counter, so a mismatched pair passes here and is left to the
    // parser. For {"a":"}"} the brace at index 6 lies inside a string and is ignored; the one at
    // index 8 brings the depth to 0, and 9 is returned.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') {
                inString = false;
                if (depth == 0) return i + 1;
            }
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            if (depth == 0) return std::nullopt;
            if (--depth == 0) return i + 1;
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

std::optional<OperationLogEntry> EntryOf(const foundation::fields::Json& json, std::string_view text, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "not an object";
        return std::nullopt;
    }
    // Seq stays 0 when "req" is missing or not an object, or when "seq" is missing or null; such
    // an entry is still accepted.
    OperationLogEntry entry;
    const auto req = json.find("req");
    if (req != json.end() && req->is_object()) {
        const auto seq = req->find("seq");
        if (seq != req->end() && !seq->is_null()) {
            // As the field reader: a number outside the range is refused, never narrowed.
            if (seq->is_number_unsigned() && seq->get<std::uint64_t>() <= std::uint64_t{INT32_MAX}) {
                entry.Seq = static_cast<std::int64_t>(seq->get<std::uint64_t>());
            } else if (seq->is_number_integer() && seq->get<std::int64_t>() == 0) {
                entry.Seq = 0;
            } else {
                if (error) *error = "seq out of range";
                return std::nullopt;
            }
        }
    }
    // The source text is kept rather than written out again from the parsed value, so a rewrite of
    // the log does not alter the entry.
    entry.Text = std::string(text);
    return entry;
}

} // namespace

std::optional<OperationLogEntry> ReadEntry(std::string_view text, std::string* error) {
    std::string why;
    std::optional<foundation::fields::Json> json = foundation::fields::ParseJson(text, &why);
    if (!json) {
        if (error) *error = why;
        return std::nullopt;
    }
    return EntryOf(*json, text, error);
}

std::optional<std::vector<OperationLogEntry>> ReadArray(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<OperationLogEntry>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::vector<OperationLogEntry> entries;
    std::size_t at = 0;
    SkipSpace(text, at);
    if (at >= text.size() || text[at] != '[') return fail("not a JSON array");
    ++at;
    SkipSpace(text, at);
    if (at < text.size() && text[at] == ']') {
        ++at;
    } else {
        for (;;) {
            SkipSpace(text, at);
            const std::optional<std::size_t> end = ValueEnd(text, at);
            if (!end) return fail("unreadable element at " + std::to_string(at));
            const std::string_view element = text.substr(at, *end - at);
            std::string why;
            std::optional<foundation::fields::Json> json = foundation::fields::ParseJson(element, &why);
            if (!json) return fail(why);
            if (json->is_object()) {
                // A bad sequence number costs only its own entry. Here `error` is set although
                // entries are returned, so a caller must judge success by the optional, not by the
                // message.
                if (std::optional<OperationLogEntry> entry = EntryOf(*json, element, &why)) entries.push_back(std::move(*entry));
                else if (error) *error = why;  // the rest still reads
            }
            at = *end;
            SkipSpace(text, at);
            if (at >= text.size()) return fail("the array does not end");
            if (text[at] == ']') {
                ++at;
                break;
            }
            if (text[at] != ',') return fail("',' or ']' expected at " + std::to_string(at));
            ++at;
        }
    }
    SkipSpace(text, at);
    // Only white space may follow the closing bracket; anything else discards the entries read so
    // far.
    if (at != text.size()) return fail("text after the array");
    return entries;
}

std::vector<OperationLogEntry> ReadJournal(std::string_view text) {
    std::vector<OperationLogEntry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) break;  // a line without its end: the write was cut
        std::string_view line = text.substr(at, end - at);
        // Moved past the line end before the line is examined, so skipping a line cannot stall the
        // loop.
        at = end + 1;
        if (line.empty()) continue;
        // A line that does not read is passed over: the ones after it still do.
        if (std::optional<OperationLogEntry> entry = ReadEntry(line)) entries.push_back(std::move(*entry));
    }
    return entries;
}

std::string Array(const std::vector<OperationLogEntry>& entries) {
    // Two brackets plus one separator for each entry, one byte more than needed unless the list is
    // empty: two entries of "{}" reserve 8 for the 7 characters of [{},{}].
    std::size_t size = 2;
    for (const OperationLogEntry& entry : entries) size += entry.Text.size() + 1;
    std::string text;
    text.reserve(size);
    text += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) text += ',';
        text += entries[i].Text;
    }
    text += ']';
    return text;
}

std::string JournalLines(const OperationLogEntry* first, std::size_t count) {
    std::string text;
    AppendJournalLines(first, count, text);
    return text;
}

void AppendJournalLines(const OperationLogEntry* first, std::size_t count, std::string& out) {
    // Every entry gets its own line end, the last one too, because ReadJournal ignores a line
    // without it. The text itself must hold no raw line break, or it would be read back as several
    // lines.
    for (std::size_t i = 0; i < count; ++i) {
        out += first[i].Text;
        out += '\n';
    }
}

} // namespace game::OperationsLogFile
