/*
 * Chooses the locale, keeps the list of languages with texts, and turns keys into finished text.
 * The locale and the language list are static and shared by the process, while the dictionary
 * belongs to an instance and is filled by Load. InitLocale stores the choice as it is, and
 * GetValidLocale later checks it against the list, so languages added in between count. Switching
 * language is an asynchronous chain: store the choice, close the windows, unload the map, reload.
 */
#include "game/data/localization/GameLocalization.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "foundation/log/LogSink.h"

namespace game {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Holds(const std::vector<std::string>& list, std::string_view code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The search resumes behind the inserted text, so a replacement is never searched again. The
// searched text must not be empty, because it would match at every position and the loop would not
// end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string GameLocalization::Locale = GameLocalization::DEFAULT;
std::string GameLocalization::DEBUG_LOCALE_KEY;
std::vector<std::string> GameLocalization::AvailableLangs = {"en", "it", "de", "es", "fr", "pt-br", "pt"};

const std::vector<std::string>& GameLocalization::RU_LANG_AVAILABLE() {
    static const std::vector<std::string> langs = {"ru", "be", "tg", "ua", "uk", "ka", "kk",
                                                   "ky", "tk", "uz", "tt", "ba", "hy", "az"};
    return langs;
}

void GameLocalization::InitLocale(const ILocaleDevice& device) {
    Locale = GetApplicationLocale(device);
    foundation::LogSink::Debug("InitLocale: " + Locale);
}

std::string GameLocalization::GetApplicationLocale(const ILocaleDevice& device) {
    // The forced and the saved locale are returned without a look at AvailableLangs; only the
    // device culture is filtered.
    if (!DEBUG_LOCALE_KEY.empty()) return DEBUG_LOCALE_KEY;
    if (std::string saved = device.GetLocale(); !saved.empty()) return saved;
    if (std::string code = GetValidLanguageCode(device.InstalledCulture()); !code.empty()) return code;
    return DEFAULT;
}

std::string GameLocalization::GetValidLanguageCode(std::string_view culture) {
    if (culture.empty()) return "";
    const std::string full = Lower(culture);
    if (Holds(AvailableLangs, full)) return full;
    // Without a hyphen find gives npos and substr keeps the whole text. "de-AT" becomes "de-at",
    // which is not in the initial list, and then "de", which is.
    const std::string twoLetter = full.substr(0, full.find('-'));
    if (Holds(AvailableLangs, twoLetter)) return twoLetter;
    return "";
}

std::string GameLocalization::GetValidLocale() {
    const std::string wanted = Lower(Locale);
    // Case is ignored only for the comparison; the result keeps the spelling held in Locale.
    for (const auto& lang : AvailableLangs)
        if (Lower(lang) == wanted) return Locale;
    return DEFAULT;
}

void GameLocalization::AddLangsFromServer(const std::optional<std::vector<std::string>>& langs) {
    if (!langs) return;
    // The list grows during the loop, so a code repeated within the server's own list is also
    // added once.
    for (const auto& lang : *langs)
        if (!Holds(AvailableLangs, lang)) AvailableLangs.push_back(lang);
}

std::string GameLocalization::GetLocaleByCapabilities(const ILocaleDevice& device, std::optional<std::string> checkCurrent) {
    const std::string code = checkCurrent ? *checkCurrent : Lower(device.SystemLanguage());
    // This comes before the availability test, so "uk" gives "ru" even if the server has added
    // "uk".
    if (Holds(RU_LANG_AVAILABLE(), code)) return LOCALE::RU;
    if (Holds(AvailableLangs, code)) return code;
    return DEFAULT;
}

foundation::Promise<void> GameLocalization::SetLocale(const std::string& locale, ILocaleDevice& device, ILocaleSwitch& game) {
    // The choice is stored before anything that can fail, so it survives when the windows refuse
    // to close.
    device.SaveLocale(locale);
    device.SetLangPref(locale);
    Locale = locale;
    game.ReportLanguage(locale);
    game.ShowOverlay();
    game.Lock(LOCK_NAME);
    // Runs once the windows are closed and again from Finally, so on success the overlay is hidden
    // and the lock released twice; implementations must accept the second call. Finally covers the
    // paths that fail earlier. The game object is held by reference and must outlive the chain.
    auto release = [&game] {
        game.HideOverlay();
        game.Unlock(LOCK_NAME);
    };
    return game.CloseAll(CLOSE_TAG, false)
        .Then([&game, release](bool closed) {
            // The map would go under a window that stays open; the chosen locale is
            // stored and takes effect at the next start.
            if (!closed) throw std::runtime_error("Windows are locked: the locale applies at the next start");
            release();
            return game.UnloadMap();
        })
        .Then([&game] { return game.Reload(false, true); })
        .Finally(release);
}

GameLocalization::GameLocalization() = default;

void GameLocalization::Load(std::unordered_map<std::string, std::string> dictionary) {
    _pairs = std::move(dictionary);
    // Replaces the whole dictionary on each call, but the promise can settle only once, hence the
    // Try form for later loads.
    _loaded.TryResolve();
}

std::string GameLocalization::Localize(const char* key, std::span<const std::string> parameters) const {
    // Checked here because building a string_view from a null pointer is undefined behaviour.
    if (!key) {
        foundation::LogSink::Error("Localize key is null\n");
        return "@null";
    }
    return Localize(std::string_view(key), parameters);
}

std::string GameLocalization::Localize(std::string_view key, std::span<const std::string> parameters) const {
    auto found = _pairs.find(std::string(key));
    const std::string source = found != _pairs.end() ? found->second : "@" + std::string(key);
    // One pass: a marker is "@" and its whole number; what a parameter brings is never read
    // as a marker again.
    std::string text;
    text.reserve(source.size());
    for (std::size_t i = 0; i < source.size();) {
        // With the parameters "x" and "y", "@2 of @1" becomes "y of x". An "@" without a digit
        // after it is copied as plain text.
        if (source[i] != '@' || i + 1 >= source.size() || !IsDigit(source[i + 1])) {
            text += source[i++];
            continue;
        }
        std::size_t end = i + 1;
        std::size_t number = 0;
        while (end < source.size() && IsDigit(source[end])) {
            // The cap keeps a long run of digits from overflowing. All digits are consumed, so
            // "@12" means the twelfth parameter and not the first followed by "2".
            number = std::min<std::size_t>(number * 10 + static_cast<std::size_t>(source[end] - '0'), 1000000);
            ++end;
        }
        // "@0" and numbers beyond the list add nothing, so their markers vanish from the text.
        if (number >= 1 && number <= parameters.size()) text += parameters[number - 1];
        i = end;
    }
    // Done after the parameters are filled in, so line-break marks inside a parameter are
    // converted too.
    ReplaceAll(text, "<br>", "\n");
    ReplaceAll(text, "\\n", "\n");
    return text;
}

bool GameLocalization::ContainsKey(std::string_view key) const { return _pairs.count(std::string(key)) > 0; }

std::size_t GameLocalization::GetKeysCount(std::string prefix) const {
    // "hint" and "hint_" count the same keys. With hint_1, hint_2 and hint_4 present the result is
    // 2.
    if (!prefix.ends_with('_')) prefix += '_';
    std::size_t count = 0;
    while (ContainsKey(prefix + std::to_string(count + 1))) ++count;
    return count;
}

} // namespace game
