#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gillwick::synth {

// Reads one JSON object of a recipe with every check a hand-written file needs: required
// fields, types, ranges and fields nobody reads (usually a typo). Every problem is thrown as a
// RecipeError naming the field's full path.
class FieldReader {
  public:
    // Throws unless value is an object whose keys are all in known.
    FieldReader(const nlohmann::json& value, std::string path,
                std::initializer_list<std::string_view> known);

    bool Has(std::string_view key) const { return object->contains(key); }
    std::string PathOf(std::string_view key) const;
    const nlohmann::json& Required(std::string_view key) const;

    double Number(std::string_view key, double low, double high) const;
    double Number(std::string_view key, double low, double high, double fallback) const;
    long long Integer(std::string_view key, long long low, long long high) const;
    long long Integer(std::string_view key, long long low, long long high,
                      long long fallback) const;
    std::string Text(std::string_view key) const;
    std::string Text(std::string_view key, std::string_view fallback) const;
    // Index of the value among choices.
    int Choice(std::string_view key, const std::vector<std::string_view>& choices) const;
    int Choice(std::string_view key, const std::vector<std::string_view>& choices,
               int fallback) const;
    // A non-empty array of at most maxSize items.
    const nlohmann::json& Array(std::string_view key, std::size_t maxSize) const;

    // Checks for values that do not sit directly in an object (array items, parts of a sweep).
    static double AsNumber(const nlohmann::json& value, const std::string& path, double low,
                           double high);
    static std::string AsText(const nlohmann::json& value, const std::string& path);
    // Shortest readable form for messages: 3, 0.75, 1e-06.
    static std::string FormatNumber(double value);

  private:
    const nlohmann::json* object;
    std::string path;
};

}  // namespace gillwick::synth
