#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One entry of the operations log as it is kept: its sequence number and its JSON text.
struct OperationLogEntry {
    std::int64_t Seq = 0;
    std::string Text;
};

/// The stored forms of the operations log: the file, a JSON array of entry objects, and
/// the journal beside it, one entry object per line, appended at frame ends and folded
/// into the file at start and after each answered batch. Both are read entry by entry,
/// so reading takes memory in proportion to the text.
namespace OperationsLogFile {

/// The entries of a log file; nothing (with `error`) when the text is not an array of
/// JSON values. Elements other than objects are skipped; so is an entry whose "seq" is
/// not a sequence number (a negative one, or one past the signed 32-bit range).
std::optional<std::vector<OperationLogEntry>> ReadArray(std::string_view text, std::string* error = nullptr);

/// The entries of a journal; a last line without its line end (a write a kill cut
/// short) and lines that do not read are passed over.
std::vector<OperationLogEntry> ReadJournal(std::string_view text);

/// The log file's text of `entries`.
std::string Array(const std::vector<OperationLogEntry>& entries);

/// The journal lines of `entries`.
std::string JournalLines(const OperationLogEntry* first, std::size_t count);
/// Appends them to `out`, in the room it has.
void AppendJournalLines(const OperationLogEntry* first, std::size_t count, std::string& out);

/// The entry of an object's JSON text, or nothing when it is not an object or its "seq"
/// is out of range.
std::optional<OperationLogEntry> ReadEntry(std::string_view text, std::string* error = nullptr);

} // namespace OperationsLogFile
} // namespace game
