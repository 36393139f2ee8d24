/*
 * Keeps one list of holds, with a key in it once per hold, and derives the locked state from
 * whether that list is empty. Each method that changes the list ends in Refresh, which switches
 * the blocker object and the observable flag together. WhenUnlock builds on that flag, so it sees
 * the last release and not the single ones before it.
 */
#include "game/core/Locker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"

namespace game {

namespace {

void LogChange(std::string_view what, std::string_view key, std::size_t holds) {
    if (!Locker::ENABLE_LOG) return;
    foundation::LogSink::Info(std::string(what) + " " + std::string(key) + " " + std::to_string(holds));
}

} // namespace

void Locker::Lock(std::string_view key) {
    _lockedByKey.emplace_back(key);
    Refresh();
    LogChange("Lock", key, _lockedByKey.size());
}

void Locker::Lock(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    _lockedByKey.insert(_lockedByKey.end(), keys.begin(), keys.end());
    Refresh();
    foundation::LogSink::Info("MultyLock " + JoinedKeys(",") + " " + std::to_string(_lockedByKey.size()));
}

void Locker::LockOnce(std::string_view key) {
    if (!IsLockedByKey(key)) Lock(key);
}

void Locker::LockOnce(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    // Each key is pushed before the next is checked, so a list of "a", "a" adds one hold.
    for (const auto& key : keys) {
        if (!IsLockedByKey(key)) _lockedByKey.push_back(key);
    }
    Refresh();
    foundation::LogSink::Info("MultyLock " + JoinedKeys(",") + " " + std::to_string(_lockedByKey.size()));
}

void Locker::Unlock(std::string_view key) {
    // Erases one entry only: after two locks of "a", one unlock leaves a hold and the flag stays
    // true.
    if (auto it = std::find(_lockedByKey.begin(), _lockedByKey.end(), key); it != _lockedByKey.end()) {
        _lockedByKey.erase(it);
    }
    Refresh();
    LogChange("Unlock", key, _lockedByKey.size());
}

void Locker::UnlockAll(std::string_view key) {
    std::erase(_lockedByKey, key);
    Refresh();
    LogChange("UnlockAll", key, _lockedByKey.size());
}

void Locker::ClearAllLocks() {
    _lockedByKey.clear();
    Refresh();
}

bool Locker::IsLockedByKey(std::string_view key) const {
    if (key.empty()) return false;
    return std::find(_lockedByKey.begin(), _lockedByKey.end(), key) != _lockedByKey.end();
}

std::string Locker::GetAllLocksString() const { return JoinedKeys(" "); }

foundation::Promise<void> Locker::WhenUnlock() {
    if (!IsLocked.Value()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> unlocked;
    // First() ends the subscription at the first release; the property, and with it the
    // subscription, goes with the locker.
    IsLocked.AsObservable()
        .Where([](bool locked) { return !locked; })
        .First()
        .Subscribe([unlocked](bool) mutable { unlocked.TryResolve(); });
    return unlocked;
}

// Acts only when the list turns empty or stops being empty, so a second hold does not notify
// observers again. The object is switched before the flag, so that observers of the flag find the
// blocker already in its new state. A list change that skips this call leaves both out of date.
void Locker::Refresh() {
    const bool locked = !_lockedByKey.empty();
    if (locked == IsLocked.Value()) return;
    GetGameObject().SetActive(locked);
    IsLocked.SetValue(locked);
}

std::string Locker::JoinedKeys(std::string_view separator) const {
    std::string out;
    for (std::size_t i = 0; i < _lockedByKey.size(); ++i) {
        if (i > 0) out += separator;
        out += _lockedByKey[i];
    }
    return out;
}

} // namespace game
