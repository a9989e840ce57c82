/*
 * Turns JSON values into plain C++ values and reports a mismatch as a RecipeError with the field's
 * path. The constructor refuses unknown keys up front; after that the readers fetch a key through
 * Required, check its type, then its range or size, and return the result. The overloads with a
 * fallback ask Has first and otherwise take the same route. A reader keeps a pointer to the JSON
 * object, so the document must outlive it.
 */
#include "synth/FieldReader.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "synth/RecipeError.h"

namespace gillwick::synth {

namespace {

std::string Join(const auto& words) {
    std::string joined;
    for (const auto& word : words) {
        joined += (joined.empty() ? "" : ", ") + std::string(word);
    }
    return joined;
}

std::string Range(double low, double high) {
    return FieldReader::FormatNumber(low) + ".." + FieldReader::FormatNumber(high);
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& value, std::string path,
                         std::initializer_list<std::string_view> known)
    : object(&value), path(std::move(path)) {
    // The parameter has been moved from by now, so this reads the member. The top object has an
    // empty path and needs some name in messages.
    const std::string where = this->path.empty() ? "(recipe)" : this->path;
    if (!value.is_object()) {
        throw RecipeError(where, value.dump() + " should be an object");
    }
    for (const auto& [key, item] : value.items()) {
        bool isKnown = false;
        for (std::string_view name : known) {
            isKnown = isKnown || name == key;
        }
        if (!isKnown) {
            throw RecipeError(PathOf(key), "unknown field (this object takes " + Join(known) + ")");
        }
    }
}

// Under layers[0].envelope the key attack becomes layers[0].envelope.attack; at the top, where
// path is empty, gain stays gain.
std::string FieldReader::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

const nlohmann::json& FieldReader::Required(std::string_view key) const {
    const auto found = object->find(key);
    if (found == object->end()) {
        throw RecipeError(PathOf(key), "missing required field");
    }
    return *found;
}

double FieldReader::Number(std::string_view key, double low, double high) const {
    return AsNumber(Required(key), PathOf(key), low, high);
}

// The fallback covers a missing key only and is not range-checked. A key set to null counts as
// present and throws.
double FieldReader::Number(std::string_view key, double low, double high, double fallback) const {
    return Has(key) ? Number(key, low, high) : fallback;
}

long long FieldReader::Integer(std::string_view key, long long low, long long high) const {
    const nlohmann::json& value = Required(key);
    // A value written 3.0 is stored as a floating-point number and is refused here, although it is
    // whole.
    if (!value.is_number_integer()) {
        throw RecipeError(PathOf(key), value.dump() + " should be a whole number");
    }
    // Beyond what a long long holds, a whole number is out of every range we ask for.
    const bool huge = value.is_number_unsigned() &&
                      value.get<unsigned long long>() > std::numeric_limits<long long>::max();
    // Zero merely fills the gap for a value that does not fit; the huge flag makes the test below
    // throw even where 0 is in range.
    const long long number = huge ? 0 : value.get<long long>();
    if (huge || number < low || number > high) {
        throw RecipeError(PathOf(key), value.dump() + " is out of range " + std::to_string(low) +
                                           ".." + std::to_string(high));
    }
    return number;
}

long long FieldReader::Integer(std::string_view key, long long low, long long high,
                               long long fallback) const {
    return Has(key) ? Integer(key, low, high) : fallback;
}

std::string FieldReader::Text(std::string_view key) const {
    return AsText(Required(key), PathOf(key));
}

std::string FieldReader::Text(std::string_view key, std::string_view fallback) const {
    return Has(key) ? Text(key) : std::string(fallback);
}

// Compares the whole text, case included. RecipeParser casts the index to an enum, so the order of
// choices carries meaning.
int FieldReader::Choice(std::string_view key, const std::vector<std::string_view>& choices) const {
    const std::string value = Text(key);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == value) {
            return static_cast<int>(i);
        }
    }
    throw RecipeError(PathOf(key), "\"" + value + "\" is not one of " + Join(choices));
}

int FieldReader::Choice(std::string_view key, const std::vector<std::string_view>& choices,
                        int fallback) const {
    return Has(key) ? Choice(key, choices) : fallback;
}

const nlohmann::json& FieldReader::Array(std::string_view key, std::size_t maxSize) const {
    const nlohmann::json& value = Required(key);
    if (!value.is_array()) {
        throw RecipeError(PathOf(key), value.dump() + " should be an array");
    }
    if (value.empty() || value.size() > maxSize) {
        throw RecipeError(PathOf(key), "should hold 1 to " + std::to_string(maxSize) +
                                           " items, not " + std::to_string(value.size()));
    }
    return value;
}

double FieldReader::AsNumber(const nlohmann::json& value, const std::string& path, double low,
                             double high) {
    if (!value.is_number()) {
        throw RecipeError(path, value.dump() + " should be a number");
    }
    const double number = value.get<double>();
    // NaN is neither below low nor above high, so finiteness needs its own test. The bounds
    // themselves are allowed.
    if (!std::isfinite(number) || number < low || number > high) {
        throw RecipeError(path, value.dump() + " is out of range " + Range(low, high));
    }
    return number;
}

std::string FieldReader::AsText(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        throw RecipeError(path, value.dump() + " should be a text");
    }
    return value.get<std::string>();
}

// A stream keeps six significant digits by default, so a third reads 0.333333; fit for messages,
// not for storing values.
std::string FieldReader::FormatNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace gillwick::synth
