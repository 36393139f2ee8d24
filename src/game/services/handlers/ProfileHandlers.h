/*
 * Declares the handlers that answer profile, settings, statistics and advert-state requests from
 * the local profile. Each one derives from the handler template for its operation, inherits its
 * constructors and overrides one method, which works on the local data and returns a promise of
 * the response. Two handlers are short enough to be defined here: one only acknowledges, the other
 * only commits.
 */
#pragma once

#include "game/net/logs/LogOperation.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/services/AbstractOperationHandler.h"

namespace game {

/// "info": the profile at every load; makes the new user on a device without one and
/// completes the maps from the static data.
class UserInfoOperationHandler : public OperationHandler<UserInfoOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    // The request is unnamed because the answer depends on the stored profile and the static
    // tables alone.
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override;

private:
    // Expects a user that was just created; it sets level, current map and registration data
    // without looking at earlier values.
    void CreateUser(ServerUser& user) const;
    /// True when something was added.
    static bool CompleteMaps(ServerMaps& maps);
    // Returns true when an object or a spawner was added; call it only with the static tables
    // loaded.
    static bool CompleteMap(ServerMap& map);

    // Set when this handler creates the user, and sent with each answer after that.
    bool _isRegister = false;
};

// Acknowledges a log request locally without storing anything or reading its content.
class LogOperationHandler : public OperationHandler<LogOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override {
        return Done(response);
    }
};

// Merges the sent settings into the stored ones key by key.
class SettingsSetOperationHandler : public OperationHandler<SettingsSetOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Changes the stored names; an empty field leaves its name as it is.
class UserNameOperationHandler : public OperationHandler<UserNameOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Copies the statistics present in the request over the stored ones, counter by counter.
class SaveUserInfoStatsOperationHandler : public OperationHandler<SaveUserInfoStatsOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Replaces the whole local user, unlike the handlers below, which set one part of it.
class LocalSaveServerProfileOperationHandler : public OperationHandler<LocalSaveServerProfileOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Sets the advert state in memory only, so it waits for another operation's commit to be saved.
class LocalSaveServerAdOperationHandler : public OperationHandler<LocalSaveServerAdOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Replaces the stored bank when the request carries one.
class LocalSaveServerUserBankOperationHandler : public OperationHandler<LocalSaveServerUserBankOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Replaces the stored advert data when the request carries some.
class LocalSaveServerUserAdvertDataOperationHandler : public OperationHandler<LocalSaveServerUserAdvertDataOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Sets the player's level to the one requested.
class LevelUpOperationHandler : public OperationHandler<LevelUpOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Saves changes made directly in the shared profile, for which no operation of their own was sent.
class SaveDataOperationHandler : public OperationHandler<SaveDataOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override {
        // The game's own copies were changed in the local profile already.
        Commit();
        // Answered after the commit call, so the save has been asked for by the time the caller
        // hears back.
        return Done(response);
    }
};

// Clears the local user data through the provider.
class DeleteProfileLocalOperationHandler : public OperationHandler<DeleteProfileLocalOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override;
};

class LocalServiceProvider;
/// The profile, settings, advert-state and log handlers.
void RegisterProfileHandlers(LocalServiceProvider& provider);

} // namespace game
