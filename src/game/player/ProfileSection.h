#pragma once

#include <memory>

namespace game {

/// The section of a player record that a part of the player model works on: the local
/// profile's own object (changes land in the profile copy), or a private copy when the
/// record came from elsewhere.
template <class T>
class ProfileSection {
public:
    static ProfileSection Bind(T& live) { return ProfileSection(&live, nullptr); }
    static ProfileSection Copy(const T& record) {
        auto own = std::make_unique<T>(record);
        T* at = own.get();
        return ProfileSection(at, std::move(own));
    }
    T& Get() const { return *_at; }

private:
    ProfileSection(T* at, std::unique_ptr<T> own) : _at(at), _own(std::move(own)) {}
    T* _at;
    std::unique_ptr<T> _own;
};

} // namespace game
