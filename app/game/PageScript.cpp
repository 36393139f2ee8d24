/*
 * Plays the hosting web page from a JSON script, so the social build can run without a browser.
 * UsePageScript parses the file into a ScriptedPage, with ReadAnswer checking each answer, and
 * installs the page only once the whole file has passed. From then on each call the game makes
 * arrives in ScriptedPage::Call, which looks up the answers by function name and sends them back
 * as JSON text through ExternalInterface::Callback. UsePageScript also writes into the services,
 * so it has to run before they are handed to the game.
 */
#include "PageScript.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/tween/TweenEngine.h"
#include "game/platform/web/ExternalInterface.h"

namespace runner {

namespace {

using Json = foundation::fields::Json;

// `hasData` and `arg` tell an absent key from one that is null: "data": null is sent as null,
// while no "data" key sends none. `used` is the one field that changes after loading.
struct PageAnswer {
    std::string name;
    Json data;
    bool hasData = false;
    bool needResponse = false;
    double delay = 0;
    std::optional<Json> arg;
    bool once = false;
    bool used = false;
};

class ScriptedPage final : public game::web::IPageBridge {
public:
    std::map<std::string, std::vector<PageAnswer>> answers;

    // Answers go out in the order of the script's list. A function the script does not list is
    // printed and gets no reply.
    void Call(const std::string& function, const Json& args) override {
        std::printf("page %s\n", function.c_str());
        std::fflush(stdout);
        auto it = answers.find(function);
        if (it == answers.end()) return;
        for (PageAnswer& answer : it->second) {
            if (answer.once && answer.used) continue;
            // An answer passed over here is not marked as used, so a "once" answer waits for its
            // match. With "arg": "pay" the call ["pay", 5] matches, but [5, "pay"] and [] do not.
            if (answer.arg && (!args.is_array() || args.empty() || args.front() != *answer.arg)) continue;
            // Marked before the callback runs: the game may call the same function again from
            // inside it, and a "once" answer must not repeat there.
            answer.used = true;
            Json message = {{"name", answer.name}};
            if (answer.hasData) message["data"] = answer.data;
            if (answer.needResponse) message["needResponse"] = true;
            const std::string text = message.dump();
            if (answer.delay <= 0) {
                game::web::ExternalInterface::Callback(text);
            } else {
                // The lambda holds its own copy of the text, because the loop's string is gone by
                // the time the delay ends.
                foundation::TweenEngine::Default().DelayedCall(
                    static_cast<float>(answer.delay), [text] { game::web::ExternalInterface::Callback(text); }, true);
            }
        }
    }
};

bool ReadAnswer(const Json& entry, PageAnswer& answer, std::string& error) {
    // The comma expression stores the reason and then returns false; the same form is used for the
    // other refusals.
    if (!entry.is_object()) return error = "not an object", false;
    for (const auto& [key, value] : entry.items()) {
        if (key == "name") {
            if (!value.is_string()) return error = "name: not a text", false;
            answer.name = value.get<std::string>();
        } else if (key == "data") {
            answer.data = value;
            answer.hasData = true;
        } else if (key == "needResponse") {
            if (!value.is_boolean()) return error = "needResponse: not a boolean", false;
            answer.needResponse = value.get<bool>();
        } else if (key == "delay") {
            if (!value.is_number() || value.get<double>() < 0) return error = "delay: not a number of seconds from 0 up", false;
            answer.delay = value.get<double>();
        } else if (key == "arg") {
            answer.arg = value;
        } else if (key == "once") {
            if (!value.is_boolean()) return error = "once: not a boolean", false;
            answer.once = value.get<bool>();
        } else {
            return error = key + ": unknown key", false;
        }
    }
    // Checked after the loop because the name may stand anywhere among the keys.
    if (answer.name.empty()) return error = "name: missing", false;
    return true;
}

} // namespace

bool UsePageScript(const std::string& path, game::GameServices& services, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read the file", false;
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    const std::optional<Json> root = foundation::fields::ParseJson(text.str(), &parseError);
    if (!root || !root->is_object()) return error = root ? "not a JSON object" : parseError, false;
    // Lives for the process: the page stays installed until the runner exits.
    static std::unique_ptr<ScriptedPage> page;
    // Filled aside, so a refused file leaves both `services` and the installed page as they were.
    auto made = std::make_unique<ScriptedPage>();
    Json vars = Json::object();
    for (const auto& [key, section] : root->items()) {
        if (key == "vars") {
            if (!section.is_object()) return error = "vars: not an object", false;
            vars = section;
        } else if (key == "answers") {
            if (!section.is_object()) return error = "answers: not an object", false;
            for (const auto& [function, list] : section.items()) {
                if (!list.is_array()) return error = "answers." + function + ": not a list", false;
                for (std::size_t i = 0; i < list.size(); ++i) {
                    PageAnswer answer;
                    // Holds the part of the message below the entry, giving for example
                    // "answers.pay[1].delay: not a number of seconds from 0 up".
                    std::string why;
                    if (!ReadAnswer(list[i], answer, why))
                        return error = "answers." + function + "[" + std::to_string(i) + "]." + why, false;
                    made->answers[function].push_back(std::move(answer));
                }
            }
        } else {
            return error = key + ": unknown section", false;
        }
    }
    // Also catches a file with no "vars" at all, since `vars` is then still the empty object.
    // "answers" may be left out.
    if (!vars.contains("sn") || !vars["sn"].is_string()) return error = "vars.sn: missing", false;
    page = std::move(made);
    game::web::ExternalInterface::Install(page.get());
    services.SocialBuild = true;
    services.IframeVars = vars;
    return true;
}

} // namespace runner
