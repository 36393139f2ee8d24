/*
 * Receives the parser's events one by one and sends each value to its target without building a
 * tree of the whole document, unless the root itself is captured. An event is tried in a fixed
 * order: skipped, added to a captured Json, or given to the handlers in the current slot. A slot
 * serves one value and is set by the constructor, a key callback or an element callback.
 * Containers read by handlers have a frame on _stack, from which error paths are built.
 */
#include "foundation/fields/detail/Reader.h"

#include "foundation/fields/Json.h"

#include <utility>

namespace foundation::fields::detail {

namespace {

Json ScalarJson(Scalar& s) {
    switch (s.kind) {
        case Scalar::Kind::Null: return nullptr;
        case Scalar::Kind::Bool: return s.b;
        case Scalar::Kind::Int: return s.i;
        case Scalar::Kind::Uint: return s.u;
        case Scalar::Kind::Float: return s.d;
        // Moves the text out of the token, so the scalar can be converted once.
        case Scalar::Kind::String: return std::move(*s.s);
    }
    return nullptr;
}

bool CaptureScalarOp(void* target, const void* extra, Scalar& value, Reader& r) {
    return CaptureScalar(target, static_cast<const Completion*>(extra), value, r);
}
bool CaptureObject(void* target, const void* extra, Reader& r) {
    r.CaptureContainer(target, static_cast<const Completion*>(extra), true);
    return true;
}
bool CaptureArray(void* target, const void* extra, Reader& r) {
    r.CaptureContainer(target, static_cast<const Completion*>(extra), false);
    return true;
}
constexpr ValueOps CAPTURE_OPS{&CaptureScalarOp, &CaptureObject, &CaptureArray};

bool SkipScalar(void*, const void*, Scalar&, Reader&) { return true; }
bool SkipContainer(void*, const void*, Reader& r) {
    r.SkipContainer();
    return true;
}
// A skipped scalar is simply accepted. A skipped container starts a mode in which events are just
// counted by depth until it closes.
constexpr ValueOps SKIP_OPS{&SkipScalar, &SkipContainer, &SkipContainer};

} // namespace

// A scalar is complete in one event, so it goes straight to the completion without entering
// capture mode.
bool CaptureScalar(void* target, const Completion* completion, Scalar& value, Reader& r) {
    std::string error;
    if (!completion->fn(target, completion->extra, ScalarJson(value), error)) return r.Fail(error);
    return true;
}

const char* KindName(Scalar::Kind kind) {
    switch (kind) {
        case Scalar::Kind::Null: return "null";
        case Scalar::Kind::Bool: return "bool";
        case Scalar::Kind::Int:
        case Scalar::Kind::Uint:
        case Scalar::Kind::Float: return "number";
        case Scalar::Kind::String: return "string";
    }
    return "value";
}

Reader::Reader(void* target, const ValueOps* ops, const void* extra) : _slot{target, ops, extra} {
    _stack.reserve(16);
}

void Reader::SetSkipSlot() { _slot = {nullptr, &SKIP_OPS, nullptr}; }

void Reader::SetCaptureSlot(void* target, const Completion* completion) {
    _slot = {target, &CAPTURE_OPS, completion};
}

void Reader::Push(void* target, const void* extra, const ContainerOps* ops) {
    Frame& f = _stack.emplace_back();
    f.target = target;
    f.extra = extra;
    f.ops = ops;
}

// The flags of all open records share _seen as a stack. With an outer record of 3 members and a
// nested one of 2, the nested flags start at 3, and closing it cuts _seen back to 3.
void Reader::PushRecord(void* target, const ContainerOps* ops, std::size_t members) {
    Push(target, nullptr, ops);
    Frame& f = _stack.back();
    f.seenBase = static_cast<std::uint32_t>(_seen.size());
    f.seenCount = static_cast<std::uint32_t>(members);
    _seen.resize(_seen.size() + members, 0);
}

bool Reader::FirstOccurrence(std::size_t member) {
    Frame& f = _stack.back();
    if (member >= f.seenCount) return true;
    std::uint8_t& seen = _seen[f.seenBase + member];
    if (seen) return Fail("key repeated");
    seen = 1;
    return true;
}

// From here on events go into _captured until its closing bracket. No frame is pushed, so the path
// still names the place that holds the value. The completion must stay valid until then.
void Reader::CaptureContainer(void* target, const Completion* completion, bool isObject) {
    _capturing = true;
    _captureTarget = target;
    _completion = completion;
    _captured = isObject ? Json::object() : Json::array();
    _captureStack.assign(1, &_captured);
}

bool Reader::TakeSlot(Slot& out) {
    // An empty slot means an array element or a value nobody expects. An object's frame has its
    // slot set by the key callback beforehand. Element callbacks may set the slot but must not
    // push, since a push can move the frame f refers to.
    if (!_slot.ops) {
        if (_stack.empty() || !_stack.back().ops->element) return Fail("unexpected value");
        Frame& f = _stack.back();
        if (!f.ops->element(f, *this)) return false;
    }
    out = _slot;
    // Cleared before the handler runs; otherwise the next array element would be written to this
    // target again.
    _slot = {};
    return true;
}

bool Reader::Value(Scalar& value) {
    if (_skipDepth) return true;
    if (_capturing) return CaptureValue(ScalarJson(value));
    Slot slot;
    if (!TakeSlot(slot)) return false;
    if (!slot.ops->scalar(slot.target, slot.extra, value, *this)) return false;
    // A scalar completes the document only when it is the root. Inside a container, the closing
    // event does that.
    if (_stack.empty() && !_capturing && !_skipDepth) _rootDone = true;
    return true;
}

bool Reader::null() {
    Scalar s;
    return Value(s);
}
bool Reader::boolean(bool value) {
    Scalar s;
    s.kind = Scalar::Kind::Bool;
    s.b = value;
    return Value(s);
}
bool Reader::number_integer(std::int64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::Int;
    s.i = value;
    return Value(s);
}
bool Reader::number_unsigned(std::uint64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::Uint;
    s.u = value;
    return Value(s);
}
bool Reader::number_float(double value, const std::string&) {
    Scalar s;
    s.kind = Scalar::Kind::Float;
    s.d = value;
    return Value(s);
}
bool Reader::string(std::string& value) {
    Scalar s;
    s.kind = Scalar::Kind::String;
    s.s = &value;
    return Value(s);
}
bool Reader::binary(binary_t&) { return Fail("binary values are not JSON"); }

bool Reader::start_object(std::size_t) {
    // Counted before the skip and capture checks, so ignored and captured values obey the depth
    // limit too.
    if (++_depth > MAX_JSON_DEPTH) return TooDeep();
    if (_skipDepth) {
        ++_skipDepth;
        return true;
    }
    if (_capturing) return CaptureOpen(true);
    Slot slot;
    if (!TakeSlot(slot)) return false;
    return slot.ops->object(slot.target, slot.extra, *this);
}

bool Reader::start_array(std::size_t) {
    if (++_depth > MAX_JSON_DEPTH) return TooDeep();
    if (_skipDepth) {
        ++_skipDepth;
        return true;
    }
    if (_capturing) return CaptureOpen(false);
    Slot slot;
    if (!TakeSlot(slot)) return false;
    return slot.ops->array(slot.target, slot.extra, *this);
}

bool Reader::key(std::string& key) {
    if (_skipDepth) return true;
    if (_capturing) {
        // Kept for the next CaptureValue or CaptureOpen, which places its value under this key.
        _captureKey = key;
        return true;
    }
    Frame& f = _stack.back();
    return f.ops->key(f, key, *this);
}

bool Reader::end_object() {
    --_depth;
    if (_skipDepth) {
        // Skipped and captured containers have no frame, so these branches return before the pop
        // below.
        if (--_skipDepth == 0 && _stack.empty()) _rootDone = true;
        return true;
    }
    if (_capturing) return CaptureClose();
    if (_stack.back().seenCount) _seen.resize(_stack.back().seenBase);
    _stack.pop_back();
    if (_stack.empty()) _rootDone = true;
    return true;
}

// start_array keeps the same counters and stacks as start_object, so closing is the same work.
bool Reader::end_array() { return end_object(); }

bool Reader::TooDeep() {
    _final = true;
    return Fail(TOO_DEEP);
}

bool Reader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    _final = true;
    // An error already recorded by Fail is more specific and is kept.
    if (!_failed) {
        _failed = true;
        _error = ex.what();
    }
    return false;
}

bool Reader::CaptureValue(Json&& value) {
    Json* top = _captureStack.back();
    // A key repeated inside a captured object overwrites the earlier value, unlike one in a
    // described record, which is an error.
    if (top->is_object()) (*top)[_captureKey] = std::move(value);
    else top->push_back(std::move(value));
    return true;
}

bool Reader::CaptureOpen(bool isObject) {
    Json* top = _captureStack.back();
    Json child = isObject ? Json::object() : Json::array();
    Json* placed;
    if (top->is_object()) {
        // The child is placed in its parent before its address is taken. The address holds while
        // the child is open, because the parent gains no entries until the child closes.
        placed = &((*top)[_captureKey] = std::move(child));
    } else {
        top->push_back(std::move(child));
        placed = &top->back();
    }
    _captureStack.push_back(placed);
    return true;
}

bool Reader::CaptureClose() {
    _captureStack.pop_back();
    return _captureStack.empty() ? FinishCapture() : true;
}

bool Reader::FinishCapture() {
    _capturing = false;
    std::string error;
    // The tree is moved out and capture mode ended before the completion runs, leaving the Reader
    // ready for the next value.
    Json value = std::move(_captured);
    _captured = nullptr;
    if (!_completion->fn(_captureTarget, _completion->extra, std::move(value), error)) return Fail(error);
    if (_stack.empty()) _rootDone = true;
    return true;
}

bool Reader::Fail(std::string_view message) {
    // The first error wins. The constant false result lets callers write return Fail(...) to stop
    // the parse.
    if (!_failed) {
        _failed = true;
        _error = Path();
        _error += ": ";
        _error += message;
    }
    return false;
}

bool Reader::Mismatch(const char* expected, const char* got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += got;
    return Fail(message);
}

std::string Reader::Path() const {
    std::string path;
    // For element 2 of a member "items" and its member "qid" the frames give items[2].qid. The
    // index is one less than f.index, which Element has already raised.
    for (const Frame& f : _stack) {
        switch (f.path) {
            case Frame::PathKind::None: break;
            case Frame::PathKind::Name:
                if (!path.empty()) path += '.';
                path += *f.name;
                break;
            case Frame::PathKind::Key:
                if (!path.empty()) path += '.';
                path += std::to_string(f.intKey);
                break;
            case Frame::PathKind::Index:
                path += '[';
                path += std::to_string(f.index - 1);
                path += ']';
                break;
        }
    }
    return path.empty() ? std::string("(root)") : path;
}

} // namespace foundation::fields::detail

namespace foundation::fields::detail {

// Runs for the first element of an array read into a map, so an empty array never gets here.
bool RefuseElement(Frame&, Reader& r) { return r.Mismatch("object", "array"); }

} // namespace foundation::fields::detail
