/*
 * Picks and builds the adapter for a platform code. Page variables can force the local adapter
 * whatever the code says; otherwise the code is looked up in a table of creators, and the one
 * found receives its own copy of the parameters. Several codes share a class: the four store codes
 * use the mobile adapter and the two Facebook codes use one web adapter.
 */
#include "game/platform/adapters/SocialAdapters.h"

#include <stdexcept>

#include "game/core/logging/GameLogger.h"
#include "game/platform/adapters/FBSocialAdapter.h"
#include "game/platform/adapters/MMSocialAdapter.h"
#include "game/platform/adapters/OKSocialAdapter.h"
#include "game/platform/adapters/VKSocialAdapter.h"
#include "game/platform/adapters/WNDSAdapter.h"

namespace game {

// Registers no page callbacks and no action handlers, so it goes straight to AfterInit.
LocalAdapter::LocalAdapter(SocialAdapterParams params) : AbstractSocialAdapter("local", std::move(params)) {
    LogCreate();
    AfterInit();
}

std::map<std::string, SocialAdapterFactory::Creator> SocialAdapterFactory::CREATORS() {
    auto mobile = [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<MobileAdapter>(std::move(p)); };
    return {
        {"and_amz", mobile},
        {"and_hw", mobile},
        {"and_ru", mobile},
        {"ios", mobile},
        {"local", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<LocalAdapter>(std::move(p)); }},
        {"fb", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<FBSocialAdapter>(std::move(p)); }},
        {"fb_2", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<FBSocialAdapter>(std::move(p)); }},
        {"mm", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<MMSocialAdapter>(std::move(p)); }},
        {"ok", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<OKSocialAdapter>(std::move(p)); }},
        {"vk", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<VKSocialAdapter>(std::move(p)); }},
        {"wnds", [](SocialAdapterParams p) -> std::unique_ptr<AbstractSocialAdapter> { return std::make_unique<WNDSAdapter>(std::move(p)); }},
    };
}

// The caller's parameters stay unchanged, since the creator gets a copy.
std::unique_ptr<AbstractSocialAdapter> SocialAdapterFactory::Create(const std::string& sn, const SocialAdapterParams* params) {
    if (!params) throw std::invalid_argument("No arguments");
    std::string code = sn;
    const auto& vars = params->IframeVars;
    if (vars.is_object()) {
        // Accepts true, the texts "true" and "1", and a number other than zero. Any other value,
        // such as "0" or "TRUE", leaves the code as it was.
        auto local = vars.find("isLocal");
        if (local != vars.end() &&
            ((local->is_boolean() && local->get<bool>()) || (local->is_string() && (*local == "true" || *local == "1")) ||
             (local->is_number() && local->get<double>() != 0)))
            code = "local";
    }
    auto creators = CREATORS();
    auto it = creators.find(code);
    if (it == creators.end()) {
        // Naming `sn` is enough here: the forced code "local" is in the table, so a failed lookup
        // always concerns the code that was passed in.
        GameLogger::warning("No adapter for sn " + sn);
        return nullptr;
    }
    return it->second(*params);
}

} // namespace game
