/*
 * Tests the two halves of asking a time service for the date: reading its reply and building the
 * address of the request. Replies go through one parameterized test, which expects either an exact
 * timestamp or a refusal whose reason contains a given phrase. The address tests call
 * UseTimeService and read the static fields it sets, so their fixture puts the settings back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/DateUtils.h"
#include "engine/log/Log.h"

namespace gillwick {
namespace {

using std::chrono::seconds;

struct ReplyCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string text;
    // None: the reply must be refused, and the reason must mention `problem`.
    std::optional<long long> timestamp;
    // Compared only when the reply is refused, so rows with a timestamp leave it out.
    const char* problem = "";
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const ReplyCase& reply, std::ostream* out) {
    *out << reply.name;
}

class ReadReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadReplyTest, TakesOnlyAWholeNumberOfSecondsItCanSave) {
    const ReplyCase& reply = GetParam();
    std::string problem;
    const std::optional<DateUtils::DateTime> date = DateUtils::ReadReply(reply.text, problem);
    if (reply.timestamp) {
        ASSERT_TRUE(date.has_value()) << problem;
        // Exact to the second: 1709683800.97 must come out as 1709683800, cut and not rounded up.
        EXPECT_EQ(date->time_since_epoch(), seconds{*reply.timestamp});
    } else {
        EXPECT_FALSE(date.has_value());
        EXPECT_NE(problem.find(reply.problem), std::string::npos) << problem;
    }
}

// The range ends at 253402300799, the last second of the year 9999 in UTC, and one more is
// refused. 1e300 still fits a double and fails the range, while 1e400 does not fit and already
// fails as JSON.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadReplyTest,
    ::testing::Values(
        ReplyCase{"Whole", R"({"timestamp": 1709683800})", 1709683800},
        ReplyCase{"FractionDropped", R"({"timestamp": 1709683800.97, "zone": "x"})", 1709683800},
        ReplyCase{"LastSavableSecond", R"({"timestamp": 253402300799})", 253402300799},
        ReplyCase{"NotJson", "<html>busy</html>", std::nullopt, "not JSON"},
        ReplyCase{"NaN", R"({"timestamp": NaN})", std::nullopt, "not JSON"},
        ReplyCase{"Empty", "", std::nullopt, "not JSON"},
        ReplyCase{"NoTimestamp", R"({"time": 1709683800})", std::nullopt, "without"},
        ReplyCase{"ArrayAtTheTop", R"([1709683800])", std::nullopt, "without"},
        ReplyCase{"Text", R"({"timestamp": "1709683800"})", std::nullopt, "not a number"},
        ReplyCase{"Null", R"({"timestamp": null})", std::nullopt, "not a number"},
        ReplyCase{"Negative", R"({"timestamp": -5})", std::nullopt, "outside"},
        ReplyCase{"Huge", R"({"timestamp": 1e300})", std::nullopt, "outside"},
        ReplyCase{"AfterTheYear9999", R"({"timestamp": 253402300800})", std::nullopt, "outside"},
        ReplyCase{"BeyondEveryInteger", R"({"timestamp": 99999999999999999999999})", std::nullopt,
                  "outside"},
        ReplyCase{"BeyondADouble", R"({"timestamp": 1e400})", std::nullopt, "not JSON"},
        // Quoting this one in the message used to walk it to the bottom.
        ReplyCase{"NestedThousandsDeep",
                  R"({"timestamp": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                  std::nullopt, "not JSON"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

class TimeServiceAddressTest : public ::testing::Test {
  protected:
    TimeServiceAddressTest() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    // The address is reset while the sink is still set, and the sink goes before `lines` is
    // destroyed, since its lambda writes there.
    ~TimeServiceAddressTest() override {
        DateUtils::UseTimeService("", "");
        engine::Log::SetSink(nullptr);
        engine::Log::SetEchoToStderr(true);
    }
    std::vector<std::string> lines;
};

// The slash in the zone must be escaped as %2F. An endpoint without a query gets its first
// parameter after a question mark; one that already has a query gets it after an ampersand.
TEST_F(TimeServiceAddressTest, TheRequestCarriesZoneFormatAndKeyAndIsShownWithoutTheKey) {
    DateUtils::UseTimeService("https://time.example/v1/now", "Q7M2TR5LBN8D");
    EXPECT_EQ(DateUtils::source, DateUtils::Source::TimeService);
    EXPECT_EQ(DateUtils::URL_SERVER,
              "https://time.example/v1/now?zone=Europe%2FMoscow&format=json&key=Q7M2TR5LBN8D");
    EXPECT_EQ(DateUtils::ShownAddress(),
              "https://time.example/v1/now?zone=Europe%2FMoscow&format=json&key=(hidden)");

    DateUtils::UseTimeService("http://127.0.0.1:8088/now?v=2", "Q7M2TR5LBN8D");
    EXPECT_EQ(DateUtils::URL_SERVER,
              "http://127.0.0.1:8088/now?v=2&zone=Europe%2FMoscow&format=json&key=Q7M2TR5LBN8D");
}

TEST_F(TimeServiceAddressTest, NoEndpointFollowsTheClockAndAnEndpointWithoutItsKeyGivesNoDate) {
    DateUtils::UseTimeService("", "");
    EXPECT_EQ(DateUtils::source, DateUtils::Source::ComputerClock);
    EXPECT_TRUE(lines.empty());

    // An endpoint without a key must not fall back to the computer clock. It leaves no address to
    // ask and logs one line that names the absent setting.
    DateUtils::UseTimeService("https://time.example/v1/now", "");
    EXPECT_EQ(DateUtils::source, DateUtils::Source::Nothing);
    EXPECT_TRUE(DateUtils::URL_SERVER.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("time_service.key"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace gillwick
