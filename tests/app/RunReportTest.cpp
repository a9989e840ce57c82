/*
 * Checks the JSON form of a run report and how it is written to disk. WonLevel supplies one filled
 * report whose values the tests look for again, either in ToJson or in the file that Write leaves.
 * The file tests share a fixture with a temporary folder and a log capture, so they can check the
 * return value, the message and the folder's contents together.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LogCapture.h"
#include "app/RunReport.h"
#include "app/TempFolder.h"

namespace gillwick::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

RunReport WonLevel() {
    RunReport report;
    report.scene = "1-1";
    report.frames = 3600;
    report.gameSeconds = 60.0;
    report.wallSeconds = 1.25;
    report.outcome = RunReport::Outcome::Won;
    report.growthLevel = 2;
    report.meals = 31;
    report.deaths = 1;
    report.coins = 640;
    // The fixture states reached itself: hunt has 12 against 10, while time has 57.3 against 300,
    // and both are given as true.
    report.missions = {{"hunt", 10, 12, true}, {"time", 300, 57.3, true}};
    report.stars = 2;
    // Two calls with one name and one with another must come out as the counts 2 and 1 under
    // "events".
    report.CountEvent("OnMainFishEat");
    report.CountEvent("OnMainFishEat");
    report.CountEvent("OnLevelUp");
    return report;
}

TEST(RunReport, JsonHoldsEveryFieldWithItsType) {
    json report = WonLevel().ToJson();
    EXPECT_EQ(report["scene"], "1-1");
    EXPECT_EQ(report["frames"], 3600);
    EXPECT_DOUBLE_EQ(report["gameSeconds"].get<double>(), 60.0);
    EXPECT_DOUBLE_EQ(report["wallSeconds"].get<double>(), 1.25);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["growthLevel"], 2);
    EXPECT_EQ(report["meals"], 31);
    EXPECT_EQ(report["deaths"], 1);
    EXPECT_EQ(report["coins"], 640);
    EXPECT_EQ(report["stars"], 2);
    EXPECT_EQ(report["missions"],
              json::parse(R"([{"kind": "hunt", "target": 10.0, "value": 12.0, "reached": true},
                              {"kind": "time", "target": 300.0, "value": 57.3, "reached": true}])"));
    EXPECT_EQ(report["events"], json::parse(R"({"OnMainFishEat": 2, "OnLevelUp": 1})"));
}

// A default nlohmann value is null, so a report without missions or events has to write an empty
// array and an empty object explicitly.
TEST(RunReport, EmptyReportKeepsTheShape) {
    json report = RunReport{}.ToJson();
    EXPECT_EQ(report["outcome"], "running");
    EXPECT_TRUE(report["missions"].is_array());
    EXPECT_TRUE(report["events"].is_object());
    EXPECT_TRUE(report["scene"].is_string());
}

TEST(RunReport, OutcomeNames) {
    EXPECT_EQ(RunReport::OutcomeName(RunReport::Outcome::Won), "won");
    EXPECT_EQ(RunReport::OutcomeName(RunReport::Outcome::Lost), "lost");
    EXPECT_EQ(RunReport::OutcomeName(RunReport::Outcome::Running), "running");
}

TEST(RunReport, ExtraFieldsJoinButCannotReplaceTheFixedOnes) {
    test::LogCapture log;
    RunReport report = WonLevel();
    report.SetExtra("botTargets", json{{"fish", 12}});
    // This name clashes with the fixed field that holds 640. The fixed value must win, and the log
    // must name the refused field in quotes.
    report.SetExtra("coins", 999999);
    json written = report.ToJson();
    EXPECT_EQ(written["botTargets"]["fish"], 12);
    EXPECT_EQ(written["coins"], 640);
    EXPECT_TRUE(log.AnyContains("\"coins\"")) << log.All();
}

class RunReportFile : public testing::Test {
  protected:
    // Files in the folder other than the report: a torn or forgotten temporary file.
    int StrayFiles(const fs::path& report) const {
        int stray = 0;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            // The comparison gives 1 or 0. Paths are compared as text, so the report path must be
            // built from temp.Path() too.
            stray += entry.path() != report;
        }
        return stray;
    }

    test::TempFolder temp;
    test::LogCapture log;
};

TEST_F(RunReportFile, ReplacesAnOlderReportWhole) {
    // The old content is longer than the new report, so a write that did not truncate or replace
    // it would leave a tail of x that fails to parse.
    fs::path file = temp.Write("report.json", std::string(10000, 'x'));
    ASSERT_TRUE(WonLevel().Write(file));
    json read = json::parse(test::TempFolder::Read(file));
    EXPECT_EQ(read, WonLevel().ToJson());
    EXPECT_EQ(StrayFiles(file), 0);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(RunReportFile, FailureIsLoggedWithThePathAndLeavesNothingBehind) {
    // Two ways to fail: a parent folder that does not exist, and a target that is itself a folder
    // with something in it.
    fs::path inMissingFolder = temp.Path() / "no" / "such" / "report.json";
    fs::path onAFolder = temp.Path() / "taken";
    fs::create_directories(onAFolder / "inside");
    for (const fs::path& file : {inMissingFolder, onAFolder}) {
        // Without this the second pass could be satisfied by messages of the first.
        log.Clear();
        EXPECT_FALSE(WonLevel().Write(file));
        EXPECT_TRUE(log.AnyContains(file.string())) << log.All();
        EXPECT_EQ(StrayFiles(onAFolder), 0);
    }
    EXPECT_TRUE(fs::is_directory(onAFolder / "inside"));
}

TEST_F(RunReportFile, BrokenTextInNamesStillWritesValidJson) {
    RunReport report;
    // These bytes are not valid UTF-8, on which nlohmann's dump throws by default; the \xc3 below
    // opens a two-byte sequence that never ends. The test asks only that the file parses, not what
    // replaces the bytes.
    report.scene = "\xff\xfe";
    report.CountEvent("On\xc3");
    fs::path file = temp.Path() / "report.json";
    ASSERT_TRUE(report.Write(file));
    json parsed;
    EXPECT_NO_THROW(parsed = json::parse(test::TempFolder::Read(file)));
}

}  // namespace
}  // namespace gillwick::app
