#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/fields/FieldTraits.h"

// Event-driven reader behind fields::Read: the parser's events go straight into the
// records through small tables of function pointers, one per member type, so no JSON
// tree is built for described records. Values a member wants as a JSON value (raw
// members, converters, FieldTraits types) are captured into one.
namespace foundation::fields::detail {

class Reader;
struct Frame;

struct Scalar {
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String };
    Kind kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string* s = nullptr; // the parser's buffer: may be moved from
};

/// How one value of a member type is read. `extra` is type-specific constant data.
struct ValueOps {
    bool (*scalar)(void* target, const void* extra, Scalar& value, Reader& r);
    bool (*object)(void* target, const void* extra, Reader& r);
    bool (*array)(void* target, const void* extra, Reader& r);
};

/// How an open object or array hands out the slot for its next value.
struct ContainerOps {
    bool (*key)(Frame& f, std::string& key, Reader& r);   // objects
    bool (*element)(Frame& f, Reader& r);                // arrays
};

struct Frame {
    enum class PathKind : std::uint8_t { None, Name, Index, Key };
    void* target = nullptr;
    const void* extra = nullptr;
    const ContainerOps* ops = nullptr;
    std::size_t index = 0; // arrays: elements begun; records: where the next key is looked up first
    std::int64_t intKey = 0;
    const std::string* name = nullptr;
    std::uint32_t seenBase = 0;  // records: where their members' seen flags start
    std::uint32_t seenCount = 0;
    PathKind path = PathKind::None;
};

/// Called with a captured value; false with `error` set refuses it.
struct Completion {
    bool (*fn)(void* target, const void* extra, Json&& value, std::string& error);
    const void* extra;
};

const char* KindName(Scalar::Kind kind);
/// Hands a scalar met where a captured value was expected to its completion.
bool CaptureScalar(void* target, const Completion* completion, Scalar& value, Reader& r);

class Reader {
public:
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = Json::binary_t;

    Reader(void* target, const ValueOps* ops, const void* extra);

    // The parser's event interface.
    bool null();
    bool boolean(bool value);
    bool number_integer(std::int64_t value);
    bool number_unsigned(std::uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(binary_t& value);
    bool start_object(std::size_t size);
    bool key(std::string& key);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex);

    // For the value and container tables.
    void SetSlot(void* target, const ValueOps* ops, const void* extra) { _slot = {target, ops, extra}; }
    void SetSkipSlot();
    void SetCaptureSlot(void* target, const Completion* completion);
    void Push(void* target, const void* extra, const ContainerOps* ops);
    /// Push for a record of `members` members, whose keys are checked for repeats.
    void PushRecord(void* target, const ContainerOps* ops, std::size_t members);
    /// False, ending the parse, when the member was met already in the record on top.
    bool FirstOccurrence(std::size_t member);
    /// Enters skipping of the object or array just begun.
    void SkipContainer() { _skipDepth = 1; }
    /// Starts capturing the object or array just begun.
    void CaptureContainer(void* target, const Completion* completion, bool isObject);
    Frame& Top() { return _stack.back(); }

    /// Records the error at the current path; always false, so it ends the parse.
    bool Fail(std::string_view message);
    bool Mismatch(const char* expected, const char* got);
    bool Mismatch(const char* expected, const Scalar& got) { return Mismatch(expected, KindName(got.kind)); }

    bool Failed() const { return _failed; }
    bool Complete() const { return !_failed && _rootDone; }
    /// The failure may go away when the text is read as a tree, which keeps only the last
    /// value of a repeated key: a repeat was met, or a value refused might be repeated.
    bool Retryable() const { return _failed && !_final; }
    const std::string& Error() const { return _error; }

private:
    struct Slot {
        void* target = nullptr;
        const ValueOps* ops = nullptr;
        const void* extra = nullptr;
    };

    bool Value(Scalar& value);
    bool TakeSlot(Slot& out);
    bool CaptureValue(Json&& value);
    bool CaptureOpen(bool isObject);
    bool CaptureClose();
    bool FinishCapture();
    bool TooDeep();
    std::string Path() const;

    std::vector<Frame> _stack;
    std::size_t _depth = 0;
    Slot _slot;
    std::size_t _skipDepth = 0;
    bool _rootDone = false;
    bool _failed = false;
    bool _final = false; // bad syntax or nesting: a tree read fails alike
    std::string _error;
    std::vector<std::uint8_t> _seen;

    // Capture of one member's value as JSON.
    bool _capturing = false;
    Json _captured;
    std::vector<Json*> _captureStack;
    std::string _captureKey;
    void* _captureTarget = nullptr;
    const Completion* _completion = nullptr;
};

} // namespace foundation::fields::detail
