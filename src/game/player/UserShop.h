#pragma once

namespace game {

class UserData;

/// Buys items of the static shop for the current player through the item-buy operation.
class UserShop {
public:
    explicit UserShop(UserData* user) : _user(user) {}

private:
    [[maybe_unused]] UserData* _user;
};

} // namespace game
