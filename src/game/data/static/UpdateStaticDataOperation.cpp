/*
 * Asks for a group's data files by name and held version, then parses the text answer and stores
 * what it brought. The constructor fills the request from the group's store; parsing then fills
 * the response, drops entries that were not requested, and leaves the rest for saving. The answer
 * is one model line followed by file entries, each a header line and a content whose length is
 * counted in UTF-16 units. A format error anywhere empties the whole response, so saving after it
 * writes nothing.
 */
#include "game/data/static/UpdateStaticDataOperation.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "foundation/log/LogSink.h"
#include "game/data/static/FileResourcesLoader.h"

namespace game {

namespace {

constexpr std::string_view TAG = "[UpdateStaticDataOperation] ";

// A private type for format errors, so the parser's handler turns only these into error text and
// lets other exceptions through.
class BadBody : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces every invalid UTF-8 sequence by U+FFFD, as a UTF-8 decoder of the platform does.
bool IsValidUtf8(std::string_view s) {
    // This function only checks and changes nothing; the replacing is done by `SanitizeUtf8`.
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects characters written in more bytes than needed, surrogate code points and values
        // above 0x10FFFF. The bytes C0 80, for example, decode to 0 in two bytes, below 0x80, and
        // fail.
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Copies valid sequences and replaces any other byte singly, then resumes at the next byte. E2 82
// 41 gives two replacement characters and "A": E2 lacks its third byte, 82 cannot start a
// character, and 41 is valid. The number of replacements matters, because file lengths are counted
// over the resulting text.
std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = 1;
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t want = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (want && i + want <= s.size() && IsValidUtf8(s.substr(i, want))) {
            out.append(s.substr(i, want));
            n = want;
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += n;
    }
    return out;
}

// The byte position `units` UTF-16 code units after `pos`; throws when the text ends first
// or the count splits a character.
std::size_t AdvanceUtf16(std::string_view s, std::size_t pos, std::int64_t units) {
    while (units > 0) {
        if (pos >= s.size()) throw BadBody("file content runs past the end of the body");
        auto b = static_cast<unsigned char>(s[pos]);
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // A four-byte character takes two UTF-16 units, the others one. For "a", a two-byte letter
        // and an emoji, 4 units advance 1 + 2 + 4 = 7 bytes, while 3 units would end inside the
        // emoji and throw. Only lead bytes are examined, so the text must already be valid UTF-8.
        std::int64_t u = n == 4 ? 2 : 1;
        if (u > units) throw BadBody("file length splits a character");
        pos += n;
        units -= u;
    }
    return pos;
}

// Empty fields are kept: "a;;b" gives three parts and an empty line gives one empty part, so the
// result is never empty. The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> parts;
    while (true) {
        auto at = line.find(sep);
        parts.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return parts;
        line.remove_prefix(at + 1);
    }
}

template <class Int>
Int ParseNumber(std::string_view text, const char* what) {
    // `from_chars` takes neither leading blanks nor a plus sign, so both are removed first.
    // Trimming '\r' also lets lines ending in "\r\n" parse.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    Int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: " +12\r" reads as 12, while "12a", an empty field or a value
    // too large for `Int` throws.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw BadBody(std::string("bad ") + what + " '" + std::string(text) + "'");
    return value;
}

// Returns the line without its '\n' and moves `pos` past it. A last line without '\n' is an error,
// not a shorter line.
std::string_view NextLine(std::string_view body, std::size_t& pos, const char* what) {
    auto end = body.find('\n', pos);
    if (end == std::string_view::npos) throw BadBody(std::string(what) + " has no line end");
    std::string_view line = body.substr(pos, end - pos);
    pos = end + 1;
    return line;
}

} // namespace

Json UpdateStaticDataOperation::StaticDataRequest::ToJson() const {
    Json files = Json::array();
    for (const auto& f : Files) files.push_back(Json{{"name", f.Name}, {"ver", f.Version}});
    return Json{{"files", std::move(files)}, {"model_grp", ModelGroup}};
}

const FileWithVersionData* UpdateStaticDataOperation::StaticDataResponse::Find(std::string_view name) const {
    for (const auto& [n, data] : Files)
        if (n == name) return &data;
    // The pointer returned above points into `Files`, so changing that vector can invalidate it.
    return nullptr;
}

int UpdateStaticDataOperation::StaticDataResponse::SaveTo(FileVersionsByGroup& store) const {
    if (!Error.empty()) return 0;
    int written = 0;
    // A body entry with the model data's name is passed over, because that record is built below
    // from the model line. Only saves that report success are counted.
    for (const auto& [name, file] : Files)
        if (name != FileResourcesLoader::MODEL_DATA_FILE && store.SaveFileWithVersion(name, file.Data, file.Version.value_or(0)))
            ++written;
    if (store.SaveFileWithVersion(std::string(FileResourcesLoader::MODEL_DATA_FILE),
                                  Json{{"ver", ModelData.Version}, {"time", ModelData.Time}}, ModelData.Version))
        ++written;
    return written;
}

void UpdateStaticDataOperation::StaticDataResponse::OnParsed(std::string_view responseText) {
    // Everything is reset first, so a second parse on the same object keeps nothing from the
    // first.
    Files.clear();
    ModelData = {};
    Error.clear();
    // Declared outside the branch because `body` may view it for the rest of the function.
    std::string sanitized;
    std::string_view body = responseText;
    if (!IsValidUtf8(body)) {
        sanitized = SanitizeUtf8(body);
        body = sanitized;
    }
    try {
        std::size_t pos = 0;
        // Views into the body, which outlives the parse.
        std::unordered_set<std::string_view> seen;
        std::size_t entries = 0;
        // For the body "7;1700\nitems;3;2\n{}" this gives version 7 and time 1700; the loop then
        // reads "items" at version 3 with the two-unit content "{}". Fields beyond the required
        // ones are ignored.
        auto model = Split(NextLine(body, pos, "the model line"), ';');
        if (model.size() < 2) throw BadBody("the model line needs a version and a time");
        ModelData.Version = ParseNumber<std::int32_t>(model[0], "model version");
        ModelData.Time = ParseNumber<std::int64_t>(model[1], "model time");
        while (pos < body.size()) {
            // A blank remainder, such as a final line break, ends the list. Otherwise the next
            // header must start right after the previous content, as no separator is skipped.
            if (TrimJsonText(body.substr(pos)).empty()) break;
            if (++entries > MAX_FILES) throw BadBody("more than " + std::to_string(MAX_FILES) + " files");
            auto header = Split(NextLine(body, pos, "a file header"), ';');
            if (header.size() < 3) throw BadBody("a file header needs a name, a version and a length");
            std::string name(header[0]);
            auto version = ParseNumber<std::int32_t>(header[1], "file version");
            auto length = ParseNumber<std::int32_t>(header[2], "file length");
            if (length < 0) throw BadBody("negative length of '" + name + "'");
            std::size_t end = AdvanceUtf16(body, pos, length);
            std::string_view content = body.substr(pos, end - pos);
            // Moved before the duplicate test, so a skipped entry's content is still passed over
            // and the next header is found.
            pos = end;
            if (!seen.insert(header[0]).second) {
                foundation::LogSink::Error(std::string(TAG) + "Duplicate file '" + name + "' in the answer, kept the first");
                continue;
            }
            // The content is kept as a JSON string value and is not parsed here.
            Files.emplace_back(std::move(name), FileWithVersionData{Json(std::string(content)), version});
        }
    } catch (const BadBody& e) {
        Files.clear();
        ModelData = {};
        Error = std::string("Bad static data answer: ") + e.what();
    }
}

UpdateStaticDataOperation::UpdateStaticDataOperation(FileResourcesLoader& loader, std::int64_t grp,
                                                     std::vector<std::string> fileNames) {
    auto& store = loader.GetGroup(grp);
    _request.ModelGroup = grp;
    for (auto& name : fileNames) {
        // Read before the name is moved from on the next line.
        std::int64_t version = store.GetMax(name);
        _request.Files.push_back({std::move(name), version});
    }
}

void UpdateStaticDataOperation::OnParsed(std::string_view responseText) {
    _response.OnParsed(responseText);
    if (!_response.Error.empty()) {
        foundation::LogSink::Error(std::string(TAG) + _response.Error);
        return;
    }
    // Runs only after a successful parse, so saving sees just the entries that remain.
    std::erase_if(_response.Files, [&](const auto& entry) {
        const std::string& name = entry.first;
        // The model data name is accepted without being in the request, but it must still pass the
        // file name check below.
        bool asked = name == FileResourcesLoader::MODEL_DATA_FILE ||
                     std::any_of(_request.Files.begin(), _request.Files.end(),
                                 [&](const FileWithVersion& f) { return f.Name == name; });
        if (asked && FileResourcesLoader::IsValidFileName(name)) return false;
        foundation::LogSink::Error(std::string(TAG) + "Skipped file '" + name + "' that was not asked for");
        return true;
    });
}

} // namespace game
