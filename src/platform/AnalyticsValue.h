#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {

class AnalyticsValue;

// The parameters of an analytics event, by key.
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// One parameter value of an analytics event: a text, a whole number, a floating-point number or
// a nested map of parameters. Whole and floating-point numbers stay apart, so a count reports
// as 2 and a ratio as 2.0.
class AnalyticsValue {
  public:
    AnalyticsValue(std::string text) : value_(std::move(text)) {}         // NOLINT: implicit
    AnalyticsValue(std::string_view text) : value_(std::string(text)) {}  // NOLINT: implicit
    AnalyticsValue(const char* text) : value_(std::string(text)) {}       // NOLINT: implicit
    AnalyticsValue(int number) : value_(std::int64_t{number}) {}          // NOLINT: implicit
    AnalyticsValue(std::int64_t number) : value_(number) {}               // NOLINT: implicit
    AnalyticsValue(double number) : value_(number) {}                     // NOLINT: implicit
    AnalyticsValue(AnalyticsParameters map) : value_(std::move(map)) {}   // NOLINT: implicit
    // A flag would turn silently into a number.
    AnalyticsValue(bool) = delete;

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsWholeNumber() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsMap() const { return std::holds_alternative<AnalyticsParameters>(value_); }

    // Each reads its kind; another kind reads as the empty text, 0 or the empty map.
    const std::string& text() const;
    std::int64_t wholeNumber() const;
    double number() const;
    const AnalyticsParameters& map() const;

    bool operator==(const AnalyticsValue& other) const { return value_ == other.value_; }

  private:
    std::variant<std::string, std::int64_t, double, AnalyticsParameters> value_;
};

}  // namespace platform
