/*
 * Reads a value through std::get_if, which gives null for another kind, so a mismatch returns a
 * default and does not throw. Nothing is converted: number() on the whole number 2 gives 0.0.
 */
#include "platform/AnalyticsValue.h"

namespace platform {

const std::string& AnalyticsValue::text() const {
    static const std::string EMPTY;
    const auto* text = std::get_if<std::string>(&value_);
    return text != nullptr ? *text : EMPTY;
}

std::int64_t AnalyticsValue::wholeNumber() const {
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number != nullptr ? *number : 0;
}

double AnalyticsValue::number() const {
    const auto* number = std::get_if<double>(&value_);
    return number != nullptr ? *number : 0.0;
}

const AnalyticsParameters& AnalyticsValue::map() const {
    static const AnalyticsParameters EMPTY;
    const auto* map = std::get_if<AnalyticsParameters>(&value_);
    return map != nullptr ? *map : EMPTY;
}

}  // namespace platform
