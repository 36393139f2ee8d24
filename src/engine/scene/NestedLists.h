#pragma once

#include <cstddef>
#include <deque>

namespace engine::detail {

/// Working lists kept from one call to the next, so that a call made every frame allocates
/// only when it needs more room than it ever has. One set per nesting depth: a call made
/// from a callback of the same call (an OnEnable that activates, an OnDestroy that
/// destroys, an Awake that copies) gets a set of its own. Main thread only.
/// `Lists` has a `Clear()` that empties its lists and keeps their room.
template <class Lists>
class NestedLists {
public:
    class Lease {
    public:
        explicit Lease(NestedLists& owner) : _owner(owner) {
            // A deque: adding a deeper set leaves the sets of the calls under way where they are.
            if (owner._depth == owner._sets.size()) owner._sets.emplace_back();
            _lists = &owner._sets[owner._depth++];
            _lists->Clear();
        }
        ~Lease() {
            _lists->Clear();  // nothing of this call lingers for the next
            --_owner._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lists& operator*() const { return *_lists; }
        Lists* operator->() const { return _lists; }

    private:
        NestedLists& _owner;
        Lists* _lists;
    };

    Lease Take() { return Lease(*this); }

private:
    std::deque<Lists> _sets;
    std::size_t _depth = 0;
};

} // namespace engine::detail
