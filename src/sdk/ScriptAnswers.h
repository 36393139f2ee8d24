#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sdk {

/// Reads a script's answers at `path`: one answer object or a list of them, each through
/// `readOne(json, answer, path, error)`. False, with `error` naming the member, when `j` is
/// neither or an answer does not read.
template <class Json, class Answer, class ReadOne>
bool ReadAnswerList(const Json& j, std::vector<Answer>& out, const std::string& path, std::string& error,
                    ReadOne readOne) {
    out.clear();
    if (j.is_object()) {
        out.emplace_back();
        return readOne(j, out.back(), path, error);
    }
    if (!j.is_array()) {
        error = path + ": not an answer or a list of answers";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        out.emplace_back();
        if (!readOne(j[i], out.back(), path + "[" + std::to_string(i) + "]", error)) return false;
    }
    return true;
}

} // namespace sdk
