/*
 * Sends events through Analytics to its sinks and reads the resulting JSON lines back from a
 * temporary folder. ReportEvent passes an event to the sinks added with AddSink, and the file sink
 * writes it as one line. Some tests write to a sink directly, without Analytics between. The
 * folder is emptied before and after a test, so no lines carry over.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/MemoryAnalyticsSink.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class AnalyticsTest : public testing_support::EngineTest {
  protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name, so leftovers are removed first.
    AnalyticsTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("gillwick-analytics-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(folder); }

    // A missing file gives an empty list, and a line that is not valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> Lines(const std::filesystem::path& file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    std::filesystem::path folder;
    Analytics& analytics = Analytics::Current();
};

TEST_F(AnalyticsTest, TheFileGetsOneLineOfTimeNameAndNestedParametersPerEvent) {
    // Neither folder nor data exists yet, so the sink has to create the missing parents.
    const std::filesystem::path file = folder / "data" / "analytics.jsonl";
    analytics.AddSink<JsonLinesAnalyticsSink>(file);

    analytics.ReportEvent("levels", {{"0_4", AnalyticsParameters{{"finished", 2.0}}}});
    analytics.ReportEvent("levels", {{"0_4", AnalyticsParameters{{"die_count", 2}}}});
    analytics.ReportEvent("rate");

    // The sink is still open here, so an event must reach the file as it is reported, not when the
    // sink closes.
    const std::vector<nlohmann::json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const nlohmann::json& line : lines) {
        EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), utc)) << line;
    }
    EXPECT_EQ(lines[0].at("name"), "levels");
    // 2.0 must stay a float and 2 an integer in the file, which comparing values alone would not
    // show, as JSON numbers 2 and 2.0 compare equal.
    EXPECT_TRUE(lines[0]["parameters"]["0_4"]["finished"].is_number_float());
    EXPECT_EQ(lines[0]["parameters"]["0_4"]["finished"], 2.0);
    EXPECT_TRUE(lines[1]["parameters"]["0_4"]["die_count"].is_number_integer());
    // An event without parameters still gets the key, with an empty object.
    EXPECT_EQ(lines[2].at("parameters"), nlohmann::json::object());
}

TEST_F(AnalyticsTest, ARestartAppendsToTheFile) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    {
        JsonLinesAnalyticsSink first(file);
        first.Write("tutorial", {{"started", ""}});
    }
    JsonLinesAnalyticsSink second(file);
    second.Write("tutorial", {{"finished", ""}});

    const std::vector<nlohmann::json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]["parameters"].contains("started"));
    EXPECT_TRUE(lines[1]["parameters"].contains("finished"));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStillReachOtherSinks) {
    std::filesystem::create_directories(folder);
    // A folder where the file should be cannot be opened as a file.
    std::filesystem::create_directories(folder / "analytics.jsonl");
    analytics.AddSink<JsonLinesAnalyticsSink>(folder / "analytics.jsonl");
    MemoryAnalyticsSink& memory = analytics.AddSink<MemoryAnalyticsSink>();

    analytics.ReportEvent("ads", {{"rewarded_showed", ""}});
    analytics.ReportEvent("ads", {{"rewarded_showed", ""}});

    // Two events fail to be written but give a single error, and its text names the file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos);
    ASSERT_EQ(memory.events().size(), 2u);
    EXPECT_EQ(memory.events()[0].name, "ads");
    EXPECT_EQ(memory.events()[0].parameters.at("rewarded_showed").text(), "");
}

TEST_F(AnalyticsTest, TextsThatAreNotUtf8AreWrittenRatherThanLost) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    analytics.AddSink<JsonLinesAnalyticsSink>(file);

    // The byte 0xFF cannot occur in UTF-8, and the JSON library throws on such text by default
    // when it writes it out.
    analytics.ReportEvent("shop", {{"buy", std::string("fish\xff")}});

    const std::vector<nlohmann::json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    // Only the readable part is compared, which leaves open what takes the place of the bad byte.
    EXPECT_EQ(lines[0]["parameters"]["buy"].get<std::string>().substr(0, 4), "fish");
}

}  // namespace
}  // namespace platform
