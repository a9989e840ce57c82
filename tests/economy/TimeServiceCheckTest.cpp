/*
 * Runs the daily check over a real HTTP exchange: a loopback server answers with a chosen
 * timestamp or a broken reply, and the tests look at the offered day, the stored date, the
 * reminder and the log. The fixture points DateUtils at the server, and each check waits for its
 * result, which is a day number such as 0 or 1, or nothing when there is no offer. Failed requests
 * must offer nothing, leave the date alone and log one warning that does not contain the key.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "economy/DailyFixture.h"
#include "platform/Notifications.h"
#include "timeserver/LoopbackTimeServer.h"

namespace gillwick {
namespace {

using timeserver::LoopbackTimeServer;

// A key of the tests' own: it must never reach a log line.
constexpr const char* KEY = "ZX9KQ2M4P7RT";

// Converts nothing: the result is in seconds only as long as Moment itself ticks in seconds.
long long Seconds(platform::CalendarClock::Moment moment) {
    return moment.time_since_epoch().count();
}

// The daily check against a real time service on the loopback address. The computer's clock
// stands a week away from the service's time, so a date from the wrong source shows.
class TimeServiceCheckTest : public test::DailyFixture {
  protected:
    TimeServiceCheckTest() {
        now = At(2024, 3, 10);
        // The server is a member, so it is already built and has its address when this constructor
        // body runs.
        DateUtils::UseTimeService(server.Address("/now"), KEY);
        // Short bounds keep the silent server's case to about a second.
        DateUtils::requestLimits.connectSeconds = 1.0;
        DateUtils::requestLimits.totalSeconds = 1.0;
    }

    // The answer is set before the check sends its request, so the reply carries this moment.
    std::optional<int> CheckWhenTheServiceSays(platform::CalendarClock::Moment moment) {
        server.AnswerTimestamp(Seconds(moment));
        return CheckAndWait();
    }

    LoopbackTimeServer server;
};

TEST_F(TimeServiceCheckTest, TheServicesDayCountsAndNotTheComputers) {
    // By the service's clock, 23:40 gives day 0, 23:50 is the same day and gives nothing, and
    // 00:10 gives day 1 although only half an hour has passed in all.
    ASSERT_EQ(CheckWhenTheServiceSays(At(2024, 3, 3, 23, 40)), 0);
    Take();
    EXPECT_EQ(CheckWhenTheServiceSays(At(2024, 3, 3, 23, 50)), std::nullopt);
    EXPECT_EQ(CheckWhenTheServiceSays(At(2024, 3, 4, 0, 10)), 1);

    const std::vector<std::string> requests = server.requests();
    // One request per check: the service is asked again each time, and a single check does not ask
    // twice. The ASSERT also guards the index below.
    ASSERT_EQ(requests.size(), 3u);
    // The slash in the zone name has to arrive percent-encoded as %2F.
    EXPECT_EQ(requests[0],
              std::string("GET /now?zone=Europe%2FMoscow&format=json&key=") + KEY + " HTTP/1.1");
    // The reminder is timed by the computer's clock: a day after its own now.
    EXPECT_EQ(platform::Notifications::Current().pending().at(0).deliverAt, At(2024, 3, 11));
}

struct BadReply {
    const char* name;
    // Prepares the server for the case, just before the check that is expected to fail.
    std::function<void(LoopbackTimeServer&)> serve;
    // What the one log line says went wrong.
    const char* said;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BadReply& reply, std::ostream* out) {
    *out << reply.name;
}

// Takes the server and clocks from TimeServiceCheckTest and adds the reply as parameter, so each
// bad reply runs as a test of its own.
class BadReplyTest : public TimeServiceCheckTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, LeavesTheDateAsItWasOffersNothingAndSaysWhyOnce) {
    // A good check goes first, so there is a date and a pending reminder that the bad reply could
    // spoil.
    ASSERT_EQ(CheckWhenTheServiceSays(At(2024, 3, 3, 9)), 0);
    Take();
    const auto pendingBefore = platform::Notifications::Current().pending();
    // Earlier warnings are counted now, so that only the lines added by the bad reply are judged.
    const std::size_t warnings = Warnings().size();
    GetParam().serve(server);

    EXPECT_EQ(CheckAndWait(), std::nullopt);

    EXPECT_EQ(DateUtils::currentDate, At(2024, 3, 3, 9));
    EXPECT_EQ(platform::Notifications::Current().pending().at(0).deliverAt,
              pendingBefore.at(0).deliverAt)
        << "no new reminder";
    const std::vector<std::string> said = Warnings();
    ASSERT_EQ(said.size(), warnings + 1) << "one line";
    const std::string& line = said.back();
    EXPECT_NE(line.find("time service"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().said), std::string::npos) << line;
    // The key is looked for in the whole log, not just in the new warning.
    for (const auto& logged : lines) {
        EXPECT_EQ(logged.text.find(KEY), std::string::npos) << "the key leaked: " << logged.text;
    }
}

// Status 200 leaves the body as the only thing wrong with the reply.
void Body(LoopbackTimeServer& server, std::string body) {
    server.Answer(200, std::move(body));
}

// The expected words tell parsing from range checks. NaN is no legal JSON and fails in the parser,
// while -86400 and 1e300 parse as numbers and are turned down for their value: one lies before
// 1970, the other far beyond any 64-bit count of seconds.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(
        BadReply{"NotJson", [](auto& s) { Body(s, "<html>busy</html>"); }, "not JSON"},
        BadReply{"NoTimestamp", [](auto& s) { Body(s, R"({"unixtime": 1709683800})"); },
                 "without \"timestamp\""},
        BadReply{"Text", [](auto& s) { Body(s, R"({"timestamp": "1709683800"})"); },
                 "not a number"},
        BadReply{"Negative", [](auto& s) { Body(s, R"({"timestamp": -86400})"); }, "outside"},
        BadReply{"NaN", [](auto& s) { Body(s, R"({"timestamp": NaN})"); }, "not JSON"},
        BadReply{"Huge", [](auto& s) { Body(s, R"({"timestamp": 1e300})"); }, "outside"},
        BadReply{"TenMegabytes",
                 [](auto& s) {
                     // The JSON is well formed and its timestamp is usable, so size alone makes
                     // this reply bad.
                     Body(s, R"({"timestamp": 1709683800, "pad": ")" +
                                 std::string(10 * 1024 * 1024, 'x') + "\"}");
                 },
                 "longer than 65536 bytes"},
        BadReply{"ServerError", [](auto& s) { s.Answer(500, R"({"timestamp": 1709683800})"); },
                 "HTTP 500"},
        BadReply{"RedirectLoop", [](auto& s) { s.RedirectToItself(); }, "redirect"},
        BadReply{"NeverAnswers", [](auto& s) { s.StaySilent(); }, "Timeout"}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

// A port that was just free: nothing listens there, so the connection is refused.
int ClosedPort() {
    // The zeroed address asks for port 0, which lets the system pick a free one. getsockname then
    // reads back which port it was, and closing the socket frees it.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    // sin_port is stored in network byte order and has to be turned into a plain number for the
    // URL.
    return ntohs(address.sin_port);
}

TEST_F(TimeServiceCheckTest, ARefusedConnectionOffersNothing) {
    // Replaces the address set in the constructor. The fixture's server keeps running but is not
    // asked.
    DateUtils::UseTimeService("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/now", KEY);
    const std::size_t warnings = Warnings().size();

    EXPECT_EQ(CheckAndWait(), std::nullopt);

    // No check has succeeded in this test, so the date must still be at its starting value.
    EXPECT_EQ(DateUtils::currentDate, DateUtils::MIN_DATE) << "no date, not the computer's";
    ASSERT_EQ(Warnings().size(), warnings + 1);
    // The warning may quote the request, but with the key masked.
    EXPECT_NE(Warnings().back().find("key=(hidden)"), std::string::npos) << Warnings().back();
    EXPECT_TRUE(platform::Notifications::Current().pending().empty());
}

}  // namespace
}  // namespace gillwick
