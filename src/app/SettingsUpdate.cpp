/*
 * Edits settings text line by line, then checks the edit by parsing it. Apply makes two things
 * from the same input: a parsed table with the new values put in, and a new text whose lines
 * Edited has changed. The text is returned only if it parses to a table equal to the first, so the
 * line helpers can stay simple: TOML they misread ends in a refusal, not in changed settings.
 * Write adds the reading and replacing of the file, and leaves it alone when Apply refuses or
 * nothing has changed.
 */
#include "app/SettingsUpdate.h"

#include <toml++/toml.h>

#include <fstream>
#include <sstream>

#include "app/AtomicFile.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;

// The result is a view into the argument and lives no longer than that text. A carriage return
// counts as blank because Lines splits at line feeds only and so leaves it at the end of a line
// with Windows line ends.
std::string_view Trimmed(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}

bool IsBareKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The bare key a line sets ("width = 3" gives "width"), or empty.
std::string_view KeyOf(std::string_view line) {
    // A dotted key gives nothing: in "window.width = 3" the scan stops at the dot and the rest
    // does not start with an equals sign. A comment such as "# width = 3" stops the scan at once,
    // with end at 0.
    std::string_view text = Trimmed(line);
    std::size_t end = 0;
    while (end < text.size() && IsBareKeyChar(text[end])) {
        ++end;
    }
    std::string_view rest = Trimmed(text.substr(end));
    return end > 0 && rest.starts_with('=') ? text.substr(0, end) : std::string_view();
}

bool IsHeader(std::string_view line) {
    return Trimmed(line).starts_with('[');
}

// The section a header line opens ("[window] # the window" gives "window"), or empty for an
// array of tables.
std::string_view SectionOf(std::string_view line) {
    std::string_view text = Trimmed(line);
    if (text.starts_with("[[")) {
        return {};
    }
    // Callers check IsHeader first, so index 0 is the opening bracket. For "[window]" close is 7
    // and the 6 characters from index 1 are the name.
    std::size_t close = text.find(']');
    return close == std::string_view::npos ? std::string_view()
                                           : Trimmed(text.substr(1, close - 1));
}

// A final line feed adds no empty last line: "a\n" gives one line, "a\n\n" two. Joined ends each
// line with a line feed, so a text without a final one gains it.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::optional<toml::table> Parsed(std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

// The lines with the keys set, before any check.
std::vector<std::string> Edited(std::vector<std::string> lines, std::string_view section,
                                const SettingsUpdate::Values& values) {
    // The size of the list stands for "no such header"; the first matching header wins.
    std::size_t header = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i]) && SectionOf(lines[i]) == section) {
            header = i;
            break;
        }
    }
    std::vector<bool> written(values.size(), false);
    auto lineFor = [&values](std::size_t i) { return values[i].first + " = " + values[i].second; };
    if (header == lines.size()) {
        if (!lines.empty() && !Trimmed(lines.back()).empty()) {
            lines.emplace_back();
        }
        std::string opening(1, '[');
        opening.append(section).push_back(']');
        lines.push_back(std::move(opening));
        for (std::size_t i = 0; i < values.size(); ++i) {
            lines.push_back(lineFor(i));
        }
        return lines;
    }
    std::size_t end = header + 1;
    std::size_t lastKey = header;
    for (; end < lines.size() && !IsHeader(lines[end]); ++end) {
        // A copy: the line it comes from may be written over below.
        const std::string key(KeyOf(lines[end]));
        if (key.empty()) {
            continue;
        }
        lastKey = end;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i].first == key) {
                lines[end] = lineFor(i);
                written[i] = true;
            }
        }
    }
    std::vector<std::string> added;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!written[i]) {
            added.push_back(lineFor(i));
        }
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), added.begin(),
                 added.end());
    return lines;
}

}  // namespace

std::optional<std::string> SettingsUpdate::Apply(std::string_view text, std::string_view section,
                                                 const Values& values) {
    std::optional<toml::table> expected = Parsed(text);
    if (!expected) {
        return std::nullopt;
    }
    // What the file must read once edited: what it read before, with the new values.
    toml::node* existing = expected->get(section);
    if (existing == nullptr) {
        expected->insert(section, toml::table{});
    } else if (!existing->is_table()) {
        return std::nullopt;
    }
    toml::table& target = *expected->get_as<toml::table>(section);
    for (const auto& [key, value] : values) {
        // Parsing the value in a line of its own gives it its TOML type, so 1280 is compared as an
        // integer and "windowed" in quotes as a string. A value that is not valid TOML stops the
        // update here.
        std::optional<toml::table> single = Parsed("v = " + value);
        if (!single || single->get("v") == nullptr) {
            return std::nullopt;
        }
        target.insert_or_assign(key, *single->get("v"));
    }
    std::string result = Joined(Edited(Lines(text), section, values));
    // This comparison carries the promise to the player. A key added inside a multi-line array, or
    // a section opened twice, either fails to parse or reads differently, and the text is refused.
    std::optional<toml::table> reread = Parsed(result);
    if (!reread || *reread != *expected) {
        return std::nullopt;
    }
    return result;
}

bool SettingsUpdate::Write(const fs::path& file, std::string_view section, const Values& values,
                           std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the settings file " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<std::string> updated = Apply(text.str(), section, values);
    if (!updated) {
        error = "cannot update the section ";
        error.append(section).append(" of the settings file ").append(file.string());
        error += " without changing what the player wrote there";
        return false;
    }
    // Values that are already in place cause no write.
    if (*updated == text.str()) {
        return true;
    }
    return AtomicFile::Write(file, *updated, error);
}

}  // namespace gillwick::app
