/*
 * Checks the fields of a parsed JSON file one at a time and copies the good ones into the caller's
 * variables. The typed readers share one route: Find looks the key up, the reader tests type and
 * range, and only then is the target written. Whatever fails goes through Error into errors_, with
 * a path built by Field and Item, so nothing here stops at the first fault. A caller therefore has
 * to look at the collected errors before relying on the values, since a rejected field still holds
 * what it held before.
 */
#include "content/ContentReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

namespace gillwick::content {
namespace {

// Values longer than this are cut short in messages.
constexpr std::size_t SHOWN_VALUE_LENGTH = 60;

// Streams the value instead of using std::to_string, which would write 0.5f as "0.500000"; the
// stream gives "0.5". Its default precision is six significant digits, so longer floats appear
// rounded in messages.
template <class T>
std::string Number(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The node as an int, when it is a whole number an int can hold.
std::optional<int> WholeNumber(const nlohmann::json& node) {
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // too. Read as signed, 18446744073709551615 would turn into -1 and pass as an int. A number
    // written as 3.0 is stored as a float, matches neither branch and is refused.
    if (node.is_number_unsigned()) {
        auto value = node.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(value);
        }
        return std::nullopt;
    }
    if (node.is_number_integer()) {
        auto value = node.get<std::int64_t>();
        if (value >= std::numeric_limits<int>::lowest() &&
            value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return std::nullopt;
}

// Letters to add, drop or change to turn one text into the other (Levenshtein).
std::size_t EditDistance(std::string_view from, std::string_view to) {
    // One row stands in for the whole table: after round i, row[j] is the distance from the first
    // i letters of from to the first j letters of to. It starts as the cost of building to out of
    // nothing, which is also the answer when from is empty.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        // Keeps the previous round's row[j - 1], which the inner loop has already overwritten by
        // the time a change of letter needs it. "limt" to "limit" ends at 1, for the one added
        // letter.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            std::size_t above = row[j];
            std::size_t change = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[to.size()];
}

std::string JoinChoices(const std::vector<std::string_view>& choices) {
    std::string joined;
    for (std::string_view choice : choices) {
        joined += (joined.empty() ? "" : ", ") + std::string(choice);
    }
    return joined;
}

}  // namespace

// The text starts with a space because it is appended straight to "a number" or "a whole number".
// An end left at its default counts as open and is not mentioned; 0 to 1 with lowExclusive gives "
// above 0 and up to 1". The test uses lowest(), since min() of a float is its smallest positive
// normal value.
template <class T>
std::string ContentReader::Range<T>::Describe() const {
    bool anyLow = low == std::numeric_limits<T>::lowest();
    bool anyHigh = high == std::numeric_limits<T>::max();
    if (anyLow && anyHigh) {
        return "";
    }
    if (anyHigh) {
        return (lowExclusive ? " above " : " of at least ") + Number(low);
    }
    if (anyLow) {
        return " of at most " + Number(high);
    }
    return (lowExclusive ? " above " + Number(low) + " and up to "
                         : " from " + Number(low) + " to ") +
           Number(high);
}

// Describe is defined in this source file, so other files can link only against the instances made
// here. A Range of another type needs its own line before Describe can be called on it.
template struct ContentReader::Range<int>;
template struct ContentReader::Range<float>;

ContentReader::ContentReader(std::string file) : file_(std::move(file)) {}

// An empty path means the root of the file, and the line then goes from the file name directly to
// the message.
void ContentReader::Error(std::string_view path, std::string_view message) {
    std::string line = file_ + ": ";
    if (!path.empty()) {
        line += std::string(path) + ": ";
    }
    errors_.push_back(line + std::string(message));
}

std::string ContentReader::Field(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

std::string ContentReader::Item(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string ContentReader::Show(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > SHOWN_VALUE_LENGTH) {
        text = text.substr(0, SHOWN_VALUE_LENGTH - 3) + "...";
    }
    return text;
}

// Call this before reading fields: Find on a node that is not an object finds nothing, so each
// required field would be reported as missing instead of the one real fault.
bool ContentReader::IsObject(const nlohmann::json& node, std::string_view path) {
    if (node.is_object()) {
        return true;
    }
    Error(path, "expected an object { ... }, got " + Show(node));
    return false;
}

void ContentReader::AllowOnly(const nlohmann::json& object, std::string_view path,
                              std::initializer_list<std::string_view> fields) {
    // Naming the vector type selects the other overload; passing the list on as it is would call
    // this one again without end.
    AllowOnly(object, path, std::vector<std::string_view>(fields));
}

void ContentReader::AllowOnly(const nlohmann::json& object, std::string_view path,
                              const std::vector<std::string_view>& fields) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(fields.begin(), fields.end(), key) != fields.end()) {
            continue;
        }
        std::string_view closest = Closest(key, fields);
        std::string guess =
            closest.empty() ? "" : "; did you mean \"" + std::string(closest) + "\"?";
        Error(Field(path, key), "unknown field (value " + Show(value) + ")" + guess +
                                    " Known fields: " + JoinChoices(fields));
    }
}

// Ties go to the earlier choice, since only a smaller distance replaces the best. The limit
// depends on the length of the choice, not of the text: "limit" allows max(1, 5 / 3) = 1 wrong
// letter, so "limt" finds it and "lmt" does not. With no choices the distance stays at its maximum
// and the result is empty. The returned view points at the caller's text, which must outlive it.
std::string_view ContentReader::Closest(std::string_view text,
                                        const std::vector<std::string_view>& choices) {
    std::string_view best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (std::string_view choice : choices) {
        std::size_t distance = EditDistance(text, choice);
        if (distance < bestDistance) {
            best = choice;
            bestDistance = distance;
        }
    }
    // A third of the letters wrong is still a slip of the keyboard; more is another word.
    std::size_t allowed = std::max<std::size_t>(1, best.size() / 3);
    return bestDistance <= allowed ? best : std::string_view();
}

// The pointer leads into the object itself, so it holds only while that object lives and is not
// changed. A field written as null counts as present: it goes on to the reader's type test and is
// reported there, even when the field is optional.
const nlohmann::json* ContentReader::Find(const nlohmann::json& object, std::string_view path,
                                          std::string_view key, Need need) {
    auto found = object.find(key);
    if (found == object.end()) {
        if (need == Need::REQUIRED) {
            Error(Field(path, key), "missing");
        }
        return nullptr;
    }
    return &*found;
}

void ContentReader::Int(const nlohmann::json& object, std::string_view path, std::string_view key,
                        int& out, Range<int> range, Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    std::optional<int> value = WholeNumber(*node);
    if (!value || !range.Contains(*value)) {
        Error(Field(path, key),
              "expected a whole number" + range.Describe() + ", got " + Show(*node));
        return;
    }
    out = *value;
}

void ContentReader::Float(const nlohmann::json& object, std::string_view path, std::string_view key,
                          float& out, Range<float> range, Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    // The type test must stay first, because get<float> throws on a node that is not a number.
    // Whole numbers are accepted as well, and the range is tested on the value after conversion to
    // float, the same one that is stored.
    if (!node->is_number() || !range.Contains(node->get<float>())) {
        Error(Field(path, key), "expected a number" + range.Describe() + ", got " + Show(*node));
        return;
    }
    out = node->get<float>();
}

void ContentReader::Bool(const nlohmann::json& object, std::string_view path, std::string_view key,
                         bool& out, Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    if (!node->is_boolean()) {
        Error(Field(path, key), "expected true or false, got " + Show(*node));
        return;
    }
    out = node->get<bool>();
}

void ContentReader::Text(const nlohmann::json& object, std::string_view path, std::string_view key,
                         std::string& out, Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    // An empty text is an error even for an optional field; to keep the default, the field has to
    // be left out.
    if (!node->is_string() || node->get<std::string>().empty()) {
        Error(Field(path, key), "expected a text, got " + Show(*node));
        return;
    }
    out = node->get<std::string>();
}

// The comparison is exact, including upper and lower case. The word in what only names the kind of
// value in the message.
void ContentReader::Choice(const nlohmann::json& object, std::string_view path,
                           std::string_view key, std::string& out,
                           const std::vector<std::string_view>& choices, std::string_view what,
                           Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    if (!node->is_string() ||
        std::find(choices.begin(), choices.end(), node->get<std::string>()) == choices.end()) {
        Error(Field(path, key), "unknown " + std::string(what) + " " + Show(*node) +
                                    "; expected one of " + JoinChoices(choices));
        return;
    }
    out = node->get<std::string>();
}

void ContentReader::IntTriple(const nlohmann::json& object, std::string_view path,
                              std::string_view key, std::array<int, 3>& out, Range<int> range,
                              Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return;
    }
    std::string field = Field(path, key);
    if (!node->is_array() || node->size() != out.size()) {
        Error(field, "expected 3 numbers, got " +
                         (node->is_array() ? std::to_string(node->size()) : Show(*node)));
        return;
    }
    // Entries are read into a copy so that the target changes as a whole or not at all. With a
    // range of 0 to 10, [1, "x", -2] reports entries [1] and [2] and leaves out untouched,
    // although the first entry was good.
    std::array<int, 3> read = out;
    bool fine = true;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const nlohmann::json& entry = (*node)[i];
        std::optional<int> value = WholeNumber(entry);
        if (!value || !range.Contains(*value)) {
            Error(Item(field, i),
                  "expected a whole number" + range.Describe() + ", got " + Show(entry));
            fine = false;
            continue;
        }
        read[i] = *value;
    }
    if (fine) {
        out = read;
    }
}

// Checks only that the node is a list. An empty one is accepted, and the entries are left for the
// caller to check, with Item giving their paths.
const nlohmann::json* ContentReader::Array(const nlohmann::json& object, std::string_view path,
                                           std::string_view key, Need need) {
    const nlohmann::json* node = Find(object, path, key, need);
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->is_array()) {
        Error(Field(path, key), "expected a list [ ... ], got " + Show(*node));
        return nullptr;
    }
    return node;
}

}  // namespace gillwick::content
