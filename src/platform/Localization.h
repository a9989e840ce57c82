#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Texts the player reads, by term, in the current language. Each language is one JSON file
// in assets/lang named after its code ("en.json"): {"name": "English", "terms": {...}}.
class Localization {
  public:
    struct LoadResult {
        bool ok = true;
        std::vector<std::string> errors;  // each names the file and the field
    };

    // One language file as read.
    struct Table {
        std::string name;
        std::map<std::string, std::string> terms;
    };

    // Reads every language file of the folder. A broken file is reported and left out.
    LoadResult LoadFolder(const std::filesystem::path& folder);
    // The table in a language file's text, or nothing with what is wrong (naming the field).
    static std::optional<Table> ParseTable(std::string_view text, std::string& error);
    void AddLanguage(std::string code, std::string name, std::map<std::string, std::string> terms);

    // Codes in alphabetical order.
    std::vector<std::string> languageCodes() const;
    // Display names, in the order of languageCodes().
    std::vector<std::string> languageNames() const;
    const std::string& currentLanguage() const { return current_; }
    // The first of the system's languages ("ru", "pt_BR", "en-GB") that the game has a table
    // for, by its language part; English when none is.
    std::string PickLanguage(const std::vector<std::string>& systemLanguages) const;
    // An unknown code is logged, naming the file it would have come from, and changes nothing.
    bool SetLanguage(std::string_view code);

    // The text of the term in the current language; a missing term is logged once and shows
    // as the term itself, so the screen still says something.
    std::string Get(std::string_view term) const;
    bool Has(std::string_view term) const;

    // Called after every change of language (text components refresh themselves).
    int AddLanguageChanged(std::function<void()> listener);
    void RemoveLanguageChanged(int id);

    // The instance of the running game.
    static Localization& Current();

  private:
    struct Language {
        std::string name;
        std::map<std::string, std::string, std::less<>> terms;
    };
    std::map<std::string, Language, std::less<>> languages_;
    // Where the languages were looked for.
    std::filesystem::path folder_;
    std::string current_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace platform
