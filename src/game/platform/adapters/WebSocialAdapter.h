#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace game {

/// What the adapters of the page-hosted builds share: page calls numbered by their index
/// in `_actions`, the single-slot requests, the friend-id caches and the page variables'
/// wall parameters. The page's user is always signed in.
class WebSocialAdapter : public AbstractSocialAdapter {
public:
    explicit WebSocialAdapter(SocialAdapterParams params);

    /// Pending page calls: an answered call leaves an empty slot, ids are never reused.
    std::size_t ActionsCount() const { return _actions.size(); }
    bool IsActionPending(std::size_t id) const { return id < _actions.size() && _actions[id].has_value(); }

    /// "wp" split at "_" into key=value pairs; any piece without "=" gives an empty object.
    Json WallParams() const override;

    /// The ids of page `page` of `ids`, `pageSize` a page (0 or less: the whole list).
    static std::vector<std::string> PageIds(const std::vector<std::string>& ids, int page, int pageSize);

protected:
    using JsonPromise = foundation::Promise<Json>;
    using ProfilesPromise = foundation::Promise<std::vector<SocialProfile>>;

    /// A new pending page call; its id is the returned index.
    std::size_t AddAction(JsonPromise promise);
    /// Reads {"id", "data"} and settles the call with `settle(promise, answer)`, `answer`
    /// null when absent (the adapter rejects it). Stale or unknown ids change nothing.
    void SettleApiCallback(const Json* data, const std::function<void(JsonPromise&, const Json* answer)>& settle);
    /// A new promise in `slot`; a pending one there is rejected, never left waiting.
    JsonPromise NewSlotPromise(std::optional<JsonPromise>& slot, const char* kind);
    /// Resolves the slot's promise with `data` (null when absent) and empties it.
    void ResolveSlot(std::optional<JsonPromise>& slot, const Json* data);
    /// Page variable `key` as text, the empty text when absent.
    std::string TextVar(const char* key) const { return Var(key).value_or(""); }
    /// The array of ids `value` as texts (numbers too); anything else: empty.
    static std::vector<std::string> IdList(const Json& value);
    /// The pieces between separators, empty ones kept.
    static std::vector<std::string> Split(const std::string& text, char separator);
    static std::string Join(const std::vector<std::string>& parts, const std::string& separator);
    /// The text of a field of `value`, none when absent or null.
    static std::optional<std::string> TextOf(const Json& value, const char* key);
    static bool BoolOf(const Json* value, const char* key);
    /// A profile from the page's fields; the network names the id and the avatar.
    static SocialProfile ProfileOf(const Json& data, const char* uidKey, const char* avatarKey);
    /// A queued transaction whose position is under `positionKey`, a number or its text.
    TransactionQueueData TransactionOf(const Json& transaction, const char* positionKey) const;

    std::vector<std::optional<JsonPromise>> _actions;
    std::optional<JsonPromise> _paymentPromise, _subscriptionPromise, _requestPromise, _prerollPromise, _completeAdPromise;
    std::deque<JsonPromise> _prepareAdList;
    std::optional<std::vector<std::string>> _friendList, _appFriendList;
};

/// Addresses the adapters complete with page variables.
struct WebAdapterSettings {
    static std::string& VkCommunityBase();
    static std::string& OkGroupBase();
    static std::string& FacebookPagesBase();
    static std::string& MmCommunityBase();
    static std::string& GraphApiUrl();
};

} // namespace game
