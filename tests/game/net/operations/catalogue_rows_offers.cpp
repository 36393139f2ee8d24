/*
 * Lists the expected wire form of the offer, meta payment, pass and friend operations, one row
 * each, or two where an argument changes which members are written. Make copies the arguments into
 * a factory, so operations are built only when a row's factory is called. Nothing is checked here;
 * the function only returns the expectations.
 */
#include "catalogue_rows.h"

#include "game/net/operations/OfferOperations.h"

namespace game::test::catalogue {

using foundation::fields::Json;

std::vector<Row> OfferRows() {
    // Only CheatAction is set, yet the row expects Section, Type and Data as well, so this request
    // writes its members even when they are unset.
    auto cheat = std::make_shared<PassCheatRequest>();
    cheat->CheatAction = PassCheatRequest::ActionType::EndTime;
    // Zero and empty arguments are deliberate. InitOffer with id 0 must leave id out, and
    // PassStart drops all three members where PassEnd, given 1, "t" and "s", writes them.
    // PassReward mixes both rules: empty type and section vanish, but t, prm and rwrd are written
    // even for 0, false and an empty list. LocalPassCmmntGift has local set to false, whatever its
    // name suggests.
    return {
        {"InitOffer", Make<InitOfferOperation>(0), "offer_init", {}, {"id"}, false},
        {"OfferUpdate", Make<OfferUpdateOperation>(3, Json::object()), "offer_update", {"OfferId", "Data"}, {},
         true, false, false, false},
        {"OfferMultiUpdate", Make<OfferMultiUpdateOperation>(std::map<std::int32_t, Json>{}), "offer_multi_update",
         {"offers"}, {}, true, false, false, false},
        {"OfferWindowShowed empty", Make<OfferWindowShowedOperation>(std::string(), 0), "offer_win", {}, {"type", "id"},
         true},
        {"OfferWindowShowed", Make<OfferWindowShowedOperation>(std::string("one_time"), 4), "offer_win", {"type", "id"}, {}, true},
        {"ActionClose", Make<ActionCloseOperation>(0, std::string()), "action_close", {}, {"aid", "type"},
         true},
        {"ShowBankPos", Make<ShowBankPosOperation>(M{}), "showbankpos", {"data"}, {}, false},
        {"AddMetaPayment", Make<AddMetaPaymentOperation>(MetaPaymentIds{"p", 2}), "add_pp", {"data"}, {},
         true},
        {"DeleteMetaPayment", Make<DeleteMetaPaymentOperation>(std::string("p")), "del_pp", {"product_id"}, {},
         true},
        {"GetMetaPayment", Make<GetMetaPaymentOperation>(std::string("p")), "get_pp", {"product_id"}, {},
         true},
        {"GetClosingOfferMetaPayment", Make<GetClosingOfferMetaPaymentOperation>(0), "get_pp_close", {"offer_id"}, {},
         true, false, false, false},
        {"PassStart", Make<PassStartOperation>(0, std::string(), std::string()), "pass_init", {}, {"id", "type", "section"},
         false},
        {"PassEnd", Make<PassEndOperation>(1, std::string("t"), std::string("s")), "pass_end", {"id", "type", "section"}, {},
         false},
        {"PassReward", Make<PassRewardOperation>(std::string(), std::string(), 0, false, std::vector<ItemCount>{}),
         "pass_rwrd", {"t", "prm", "rwrd"}, {"type", "section"}, false},
        {"LocalPassCmmntGift", Make<LocalPassCmmntGiftOperation>(std::string(), std::string()), "pass_gift", {},
         {"fuid", "type"}, false},
        {"PassCheat", Make<PassCheatOperation>(cheat), "pass_cheat", {"Section", "Type", "CheatAction", "Data"}, {},
         false, false, false, false},
        {"GetFriendInfo", Make<GetFriendInfoOperation>(std::string("f")), "frndinfo", {"fid"}, {},
         false, true, true},
        {"GetSnUids", Make<GetSnUidsOperation>(std::vector<std::string>{"a"}, std::optional<std::string>{}), "getsnuids",
         {"fuids", "fsocnet"}, {}, false, true, true},
        {"GetUids", Make<GetUidsOperation>(std::vector<std::string>{"a"}), "getuids", {"fuids"}, {},
         false, true, true},
    };
}

} // namespace game::test::catalogue
