#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/fields/Json.h"
#include "game/net/NetJson.h"

namespace game {

/// The error text of an answer; a non-empty one marks it as failed.
class IError {
public:
    virtual ~IError() = default;
    virtual const std::optional<std::string>& GetError() const = 0;
};

/// A response read as raw text instead of JSON (the static-data download).
class INotJsonResponse {
public:
    virtual ~INotJsonResponse() = default;
    virtual const std::string& ResponseText() const = 0;
    virtual void SetResponseText(std::string text) = 0;
};

/// One entry of "c_items": the change an operation made to an item and its amount after.
struct ServerItemInfo {
    std::optional<double> Change;  ///< "c": added (negative when taken)
    std::optional<double> Count;   ///< "r": the amount in the local profile afterwards

    ServerItemInfo() = default;
    ServerItemInfo(double change, double wasCount) : Change(change), Count(wasCount) {}

    static void Describe(auto& d) {
        d.Field("c", &ServerItemInfo::Change).OmitDefault();
        d.Field("r", &ServerItemInfo::Count).OmitDefault();
    }
};
FIELDS_RECORD(ServerItemInfo);

/// The root of every response record.
class BaseResponse : public IError {
public:
    std::optional<std::string> Error;    ///< "error"
    std::optional<std::string> Warning;  ///< "warn": logged, the answer still counts as good
    std::optional<std::string> Version;  ///< "fv": lowest application version the server accepts
    std::int64_t TimeStamp = 0;          ///< "tm": server time, Unix seconds
    std::optional<std::int32_t> Ssk;     ///< "ssk": the session key the server holds
    std::optional<std::int32_t> Fstssk;  ///< "fstssk": a session key issued by the server
    bool IsLocal = false;                ///< "is_local": computed on the device
    std::optional<std::map<std::int32_t, ServerItemInfo>> ChangeItems;  ///< "c_items"
    std::optional<bool> ProfileChanged;  ///< "profile_changed"
    foundation::fields::Json RemoteProfile;  ///< "remote_profile", kept as sent
    /// Not on the wire: the answer to this client's own request from a verified TLS peer
    /// or the loopback server. Only such answers may carry account commands.
    bool FromTrustedServer = false;

    static void Describe(auto& d) {
        d.Field("error", &BaseResponse::Error).OmitDefault();
        d.Field("warn", &BaseResponse::Warning).OmitDefault();
        d.Field("fv", &BaseResponse::Version).OmitDefault();
        d.Field("tm", &BaseResponse::TimeStamp).OmitDefault();
        d.Field("ssk", &BaseResponse::Ssk).OmitDefault();
        d.Field("fstssk", &BaseResponse::Fstssk).OmitDefault();
        d.Field("is_local", &BaseResponse::IsLocal).OmitDefault();
        d.Field("c_items", &BaseResponse::ChangeItems).OmitDefault();
        d.Field("profile_changed", &BaseResponse::ProfileChanged).OmitDefault();
        d.Field("remote_profile", &BaseResponse::RemoteProfile).OmitDefault();
    }

    const std::optional<std::string>& GetError() const override { return Error; }
    bool HasError() const { return Error && !Error->empty(); }

    /// Fills this record from JSON text over its current values; unchanged on failure.
    virtual foundation::fields::ReadResult ReadJson(std::string_view text);
    virtual foundation::fields::Json ToJson(const foundation::fields::WriteOptions& options = {}) const;
    /// Called after the record was filled from an answer: sets the game clock from "tm"
    /// and takes a first session key. Overrides call the base.
    virtual void OnParsed(const std::string& originalJson);
};
FIELDS_RECORD(BaseResponse);

/// Base of a described response record; supplies ReadJson and ToJson from Describe.
template <class Derived, class Base>
class ResponseRecord : public Base {
public:
    using Base::Base;
    foundation::fields::ReadResult ReadJson(std::string_view text) override {
        return NetJson::Populate(text, static_cast<Derived&>(*this));
    }
    foundation::fields::Json ToJson(const foundation::fields::WriteOptions& options = {}) const override {
        return foundation::fields::ToJson(static_cast<const Derived&>(*this), options);
    }
};

} // namespace game
