/*
 * Loads language tables from a folder of JSON files and looks up texts in the current one.
 * LoadFolder reads each file, ParseTable checks it and AddLanguage stores it under its code.
 * PickLanguage only proposes a code from the system's list; SetLanguage makes the switch and tells
 * the listeners. Get and Has read whichever table current_ names, so languages have to be loaded
 * before texts are asked for.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/io/BoundedFile.h"
#include "engine/log/Log.h"
#include "platform/JsonText.h"

namespace platform {

namespace {

constexpr std::string_view EXTENSION = ".json";
// The language of a player whose system asks for none the game has.
constexpr std::string_view FALLBACK_LANGUAGE = "en";

}  // namespace

Localization::LoadResult Localization::LoadFolder(const std::filesystem::path& folder) {
    LoadResult result;
    folder_ = folder;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error code replaces exceptions, both when opening the folder and when stepping through
    // it; an error ends the loop.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == EXTENSION) {
            files.push_back(entry->path());
        }
    }
    if (error) {
        result.ok = false;
        result.errors.push_back(folder.string() + ": cannot read the language folder (" +
                                error.message() + ")");
        return result;
    }
    // Folders are listed in no fixed order. Sorting fixes the order of the error messages and
    // which language is added first, which matters to AddLanguage.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string problem;
        std::optional<std::string> text =
            engine::BoundedFile::ReadText(file, engine::BoundedFile::TEXT_LIMIT, problem);
        std::optional<Table> table = text ? ParseTable(*text, problem) : std::nullopt;
        if (!table) {
            // A bad file costs only its own language: the result is no longer ok, but the
            // remaining files are still loaded.
            result.ok = false;
            result.errors.push_back(file.string() + ": " + problem);
            continue;
        }
        // The file name without its extension is the language code, so de.json is stored as "de".
        AddLanguage(file.stem().string(), std::move(table->name), std::move(table->terms));
    }
    for (const std::string& message : result.errors) {
        engine::Log::Error(message);
    }
    return result;
}

std::optional<Localization::Table> Localization::ParseTable(std::string_view text,
                                                            std::string& error) {
    JsonText::Result parsed = JsonText::Parse(text);
    if (!parsed.value) {
        // An empty path means the text as a whole is at fault, so no field is named then.
        error = (parsed.path.empty() ? "" : "field \"" + parsed.path + "\": ") + parsed.error;
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed.value;
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto name = root.find("name");
    if (name == root.end() || !name->is_string()) {
        error = "field \"name\" must be a text";
        return std::nullopt;
    }
    const auto terms = root.find("terms");
    if (terms == root.end() || !terms->is_object()) {
        error = "field \"terms\" must be an object of texts";
        return std::nullopt;
    }
    Table table;
    table.name = name->get<std::string>();
    // One term that is not a text refuses the whole table, so a language is never stored with part
    // of its file.
    for (const auto& [term, words] : terms->items()) {
        if (!words.is_string()) {
            error = "field \"terms." + term + "\" must be a text";
            return std::nullopt;
        }
        table.terms.emplace(term, words.get<std::string>());
    }
    return table;
}

void Localization::AddLanguage(std::string code, std::string name,
                               std::map<std::string, std::string> terms) {
    Language language;
    language.name = std::move(name);
    language.terms.insert(terms.begin(), terms.end());
    // The first language added becomes the current one, so there is a current language before any
    // SetLanguage call. Listeners are not told of it.
    if (current_.empty()) {
        current_ = code;
    }
    // Adding a code again replaces its whole table; terms of the old one are not merged in.
    languages_.insert_or_assign(std::move(code), std::move(language));
}

std::vector<std::string> Localization::languageCodes() const {
    std::vector<std::string> codes;
    for (const auto& [code, language] : languages_) {
        codes.push_back(code);
    }
    return codes;
}

// Walks the same container as languageCodes, so as long as no language is added in between, the
// same position in both lists means the same language.
std::vector<std::string> Localization::languageNames() const {
    std::vector<std::string> names;
    for (const auto& [code, language] : languages_) {
        names.push_back(language.name);
    }
    return names;
}

std::string Localization::PickLanguage(const std::vector<std::string>& systemLanguages) const {
    // The list is in order of preference: the first entry with a loaded table wins.
    for (const std::string& wanted : systemLanguages) {
        // Cuts off region and encoding: "de_DE.UTF-8" becomes "de". Without a separator the search
        // gives npos and the whole text is kept.
        std::string code = wanted.substr(0, wanted.find_first_of("_-.@"));
        // tolower is undefined for negative values, hence the unsigned char parameter.
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (languages_.contains(code)) {
            return code;
        }
    }
    return std::string(FALLBACK_LANGUAGE);
}

bool Localization::SetLanguage(std::string_view code) {
    if (!languages_.contains(code)) {
        std::filesystem::path file = folder_ / (std::string(code) + std::string(EXTENSION));
        engine::Log::Error("There is no language \"" + std::string(code) + "\": " + file.string() +
                           " is missing or could not be read; the texts stay in \"" + current_ +
                           "\"");
        return false;
    }
    // Choosing the current language again succeeds without calling the listeners.
    if (current_ == code) {
        return true;
    }
    current_ = std::string(code);
    // Runs over a copy, so a listener may add or remove listeners without breaking the loop; one
    // removed during the round is still called. current_ is already set, so listeners get the new
    // texts.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        listener();
    }
    return true;
}

std::string Localization::Get(std::string_view term) const {
    auto language = languages_.find(current_);
    if (language != languages_.end()) {
        auto found = language->second.terms.find(term);
        if (found != language->second.terms.end()) {
            return found->second;
        }
    }
    // A missing term is returned as its own text, so the caller always has something to show.
    engine::Log::WarningOnce("No text for the term \"" + std::string(term) + "\" in language \"" +
                             current_ + "\"");
    return std::string(term);
}

// Unlike Get, asks without logging a warning when the term is missing.
bool Localization::Has(std::string_view term) const {
    auto language = languages_.find(current_);
    return language != languages_.end() && language->second.terms.contains(term);
}

// The returned number is the only handle for removing the listener; numbers count up and are not
// reused after a removal.
int Localization::AddLanguageChanged(std::function<void()> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An unknown number removes nothing.
void Localization::RemoveLanguageChanged(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Localization& Localization::Current() {
    return engine::Runtime::Current().Service<Localization>();
}

}  // namespace platform
