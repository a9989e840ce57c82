#include "platform/Localization.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace platform {

Localization::LoadResult Localization::LoadFolder(const std::filesystem::path& folder) {
    LoadResult result;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        result.ok = false;
        result.errors.push_back(folder.string() + ": cannot read the language folder (" +
                                error.message() + ")");
        return result;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto fail = [&](const std::string& what) {
            result.ok = false;
            result.errors.push_back(file.string() + ": " + what);
        };
        std::ifstream in(file);
        nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            fail("not a JSON object");
            continue;
        }
        if (!root.contains("name") || !root["name"].is_string()) {
            fail("field \"name\" must be a text");
            continue;
        }
        if (!root.contains("terms") || !root["terms"].is_object()) {
            fail("field \"terms\" must be an object of texts");
            continue;
        }
        std::map<std::string, std::string> terms;
        bool termsOk = true;
        for (const auto& [term, text] : root["terms"].items()) {
            if (!text.is_string()) {
                fail("field \"terms." + term + "\" must be a text");
                termsOk = false;
                break;
            }
            terms.emplace(term, text.get<std::string>());
        }
        if (termsOk) {
            AddLanguage(file.stem().string(), root["name"].get<std::string>(), std::move(terms));
        }
    }
    for (const std::string& message : result.errors) {
        engine::Log::Error(message);
    }
    return result;
}

void Localization::AddLanguage(std::string code, std::string name,
                               std::map<std::string, std::string> terms) {
    Language language;
    language.name = std::move(name);
    language.terms.insert(terms.begin(), terms.end());
    if (current_.empty()) {
        current_ = code;
    }
    languages_.insert_or_assign(std::move(code), std::move(language));
}

std::vector<std::string> Localization::languageCodes() const {
    std::vector<std::string> codes;
    for (const auto& [code, language] : languages_) {
        codes.push_back(code);
    }
    return codes;
}

std::vector<std::string> Localization::languageNames() const {
    std::vector<std::string> names;
    for (const auto& [code, language] : languages_) {
        names.push_back(language.name);
    }
    return names;
}

bool Localization::SetLanguage(std::string_view code) {
    if (!languages_.contains(code)) {
        engine::Log::Error("There is no language \"" + std::string(code) + "\"");
        return false;
    }
    if (current_ == code) {
        return true;
    }
    current_ = std::string(code);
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
    engine::Log::WarningOnce("No text for the term \"" + std::string(term) + "\" in language \"" +
                             current_ + "\"");
    return std::string(term);
}

bool Localization::Has(std::string_view term) const {
    auto language = languages_.find(current_);
    return language != languages_.end() && language->second.terms.contains(term);
}

int Localization::AddLanguageChanged(std::function<void()> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChanged(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Localization& Localization::Current() {
    return engine::Runtime::Current().Service<Localization>();
}

}  // namespace platform
