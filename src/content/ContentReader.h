#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gillwick::content {

// Reads fields of a content file's JSON and writes down, for everything wrong, one line that
// names the file, the field's path and the value found ("assets/levels/1-1.json:
// fishRules[2].limit: expected 3 numbers, got 2"). A field that is wrong leaves its target as
// it was, so reading goes on and one pass reports every fault of the file.
class ContentReader {
  public:
    // Whether a field may be left out (its target then keeps its default).
    enum class Need { REQUIRED, OPTIONAL };

    // Allowed values, both ends included unless lowExclusive ("above 0").
    template <class T>
    struct Range {
        T low = std::numeric_limits<T>::lowest();
        T high = std::numeric_limits<T>::max();
        bool lowExclusive = false;

        bool Contains(T value) const {
            return (lowExclusive ? value > low : value >= low) && value <= high;
        }
        // " from 0 to 100", " above 0", " of at least 1", or "" when any value goes.
        std::string Describe() const;
    };

    explicit ContentReader(std::string file);

    const std::string& file() const { return file_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // Adds "file: path: message".
    void Error(std::string_view path, std::string_view message);

    // Paths: "fishRules" + "limit" gives "fishRules.limit", "fishRules" + 2 gives "fishRules[2]".
    static std::string Field(std::string_view path, std::string_view key);
    static std::string Item(std::string_view path, std::size_t index);
    // A value as the file spells it, cut short when long.
    static std::string Show(const nlohmann::json& value);

    // Reports a node that is not an object.
    bool IsObject(const nlohmann::json& node, std::string_view path);
    // Reports every field of the object that is not in the list, with the known field it is
    // most likely a misspelling of.
    void AllowOnly(const nlohmann::json& object, std::string_view path,
                   std::initializer_list<std::string_view> fields);
    void AllowOnly(const nlohmann::json& object, std::string_view path,
                   const std::vector<std::string_view>& fields);
    // The choice nearest to the text in spelling, or empty when none is near enough to be
    // what was meant.
    static std::string_view Closest(std::string_view text,
                                    const std::vector<std::string_view>& choices);
    // The field's node, or null (reported when required) when it is absent.
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view path,
                               std::string_view key, Need need);

    void Int(const nlohmann::json& object, std::string_view path, std::string_view key, int& out,
             Range<int> range, Need need = Need::REQUIRED);
    void Float(const nlohmann::json& object, std::string_view path, std::string_view key,
               float& out, Range<float> range, Need need = Need::REQUIRED);
    void Bool(const nlohmann::json& object, std::string_view path, std::string_view key, bool& out,
              Need need = Need::REQUIRED);
    // A non-empty text.
    void Text(const nlohmann::json& object, std::string_view path, std::string_view key,
              std::string& out, Need need = Need::REQUIRED);
    // One of the given texts.
    void Choice(const nlohmann::json& object, std::string_view path, std::string_view key,
                std::string& out, const std::vector<std::string_view>& choices,
                std::string_view what, Need need = Need::REQUIRED);
    // Exactly three whole numbers, one per growth level.
    void IntTriple(const nlohmann::json& object, std::string_view path, std::string_view key,
                   std::array<int, 3>& out, Range<int> range, Need need = Need::REQUIRED);
    // The field's array, or null (reported when present but not an array, or required and
    // absent).
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view path,
                                std::string_view key, Need need = Need::REQUIRED);

  private:
    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace gillwick::content
