#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/net/Operation.h"

// The operation catalogue's rows are made in three sources so that no one object compiles
// every operation's factory.
namespace game::test::catalogue {

/// Builds the operation and remembers whether its class is answered on the device.
struct Factory {
    std::function<std::shared_ptr<AbstractOperation>()> build;
    bool answeredLocally = false;
    std::shared_ptr<AbstractOperation> operator()() const { return build(); }
};

template <class Op, class... Args>
Factory Make(Args... args) {
    return Factory{[=] { return std::make_shared<Op>(args...); }, Op::ANSWERED_LOCALLY};
}

/// One operation as the catalogue lists it.
struct Row {
    std::string name;
    Factory make;
    std::string action;               // "" for the endpoint-file operations
    std::vector<std::string> present; // members of its own that must be written
    std::vector<std::string> absent;  // members that must be left out
    bool local;
    bool checkInternet = false;
    bool showWindow = false;
    bool log = true;
    std::string file = "api.php";
};

using M = std::map<std::string, foundation::fields::Json>;

/// Profile, items, adverts and quests.
std::vector<Row> ProfileRows();
/// Offers, meta payments, passes and friends.
std::vector<Row> OfferRows();
/// Account operations.
std::vector<Row> AccountRows();

} // namespace game::test::catalogue
