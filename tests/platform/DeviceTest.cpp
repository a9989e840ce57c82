/*
 * Checks how Device passes web and mail addresses to an external opener program, which addresses
 * it refuses and what it logs. The fixture writes a small shell script into a temporary folder,
 * and that script leaves its argument list there in a file named argv. A test points the device at
 * the script, opens an address and polls until the file appears, then compares its lines. Tests
 * that expect no launch wait briefly and check that the file is absent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/LogCapture.h"
#include "app/TempFolder.h"
#include "platform/Device.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using gillwick::app::test::LogCapture;
using gillwick::app::test::TempFolder;

// A stand-in for xdg-open: writes how many arguments it got, then each on a line of its own,
// and ends with the status it is given.
class DeviceTest : public testing::Test {
  protected:
    fs::path MakeOpener(int status = 0) {
        // The list is built in argv.part and renamed at the end, so a reader that finds argv finds
        // it complete. Written in place, a poll could catch the count without the arguments.
        fs::path opener = folder.Write("opener.sh",
                                       "#!/bin/sh\n"
                                       "out=\"" +
                                           (folder.Path() / "argv").string() +
                                           "\"\n"
                                           "echo \"$#\" > \"$out.part\"\n"
                                           "for a in \"$@\"; do echo \"$a\" >> "
                                           "\"$out.part\"; done\n"
                                           "mv \"$out.part\" \"$out\"\n"
                                           "exit " +
                                           std::to_string(status) + "\n");
        // The script is started as a program of its own, which needs the execute bit.
        chmod(opener.c_str(), 0755);
        return opener;
    }

    // The lines the opener wrote, once it has ended (polled as the frame loop would).
    std::vector<std::string> Argv() {
        // The limit keeps an opener that never runs from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(folder.Path() / "argv") && std::chrono::steady_clock::now() < deadline) {
            device.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> lines;
        std::string text = TempFolder::Read(folder.Path() / "argv");
        // The script's echo ends each line with a newline, so "2\na\nb\n" gives "2", "a" and "b",
        // with no empty entry after the last.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Declared before the device and so destroyed after it.
    TempFolder folder;
    LogCapture log;
    Device device;
};

TEST_F(DeviceTest, ShellCharactersReachTheOpenerAsOneArgumentAndRunNothing) {
    // This file can appear only if a shell runs one of the touch commands hidden in the addresses
    // below.
    const fs::path marker = folder.Path() / "ran";
    const std::string cases[] = {
        "https://example.org/a b;$(x)",
        "https://example.org/?q=it's \"quoted\"&x=`touch " + marker.string() + "`",
        "file:///tmp/a b/$(touch " + marker.string() + ");echo/policy.html",
        "mailto:someone%40example.org?subject=a|b>c",
    };
    device.SetOpener(MakeOpener().string());
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        // Without this, Argv() would return at once with the list of the previous case.
        fs::remove(folder.Path() / "argv");
        ASSERT_TRUE(device.OpenUrl(url));
        // The leading "1" is the argument count: an address split at its space, as in "a b", would
        // give 2.
        EXPECT_EQ(Argv(), (std::vector<std::string>{"1", url}));
    }
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(device.opened().size(), std::size(cases));
}

TEST_F(DeviceTest, RefusesAddressesTheOpenerWouldMisreadWithoutRunningIt) {
    const struct {
        const char* url;
        // A part of the log line that has to explain the refusal.
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"-a b;$(x)", "starts with \"-\""},
        {"--help", "starts with \"-\""},
        {"https://example.org/\nsecond line", "control characters"},
        {"/etc/passwd", "not an http://"},
        {"javascript:alert(1)", "not an http://"},
        {"ftp://example.org/", "not an http://"},
    };
    device.SetOpener(MakeOpener().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so a matching reason cannot come from an earlier address.
        log.Clear();
        EXPECT_FALSE(device.OpenUrl(c.url));
        EXPECT_TRUE(log.AnyContains(c.reason)) << log.All();
    }
    // Gives an opener started by mistake time to write its file; checked at once, the absence
    // would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(folder.Path() / "argv"));
    EXPECT_TRUE(device.opened().empty());
}

TEST_F(DeviceTest, SchemesAreTakenInAnyCase) {
    EXPECT_EQ(Device::Refusal("HTTPS://example.org/"), "");
    EXPECT_EQ(Device::Refusal("MailTo:a%40b"), "");
}

TEST_F(DeviceTest, NoOpenerIsLoggedOnceAndTheGameGoesOn) {
    device.SetOpener((folder.Path() / "no-such-opener").string());
    EXPECT_FALSE(device.OpenUrl("https://example.org/one"));
    EXPECT_FALSE(device.OpenUrl("https://example.org/two"));
    EXPECT_FALSE(device.OpenMail("a@example.org", "Gillwick Feedback"));
    // Two web addresses and a mail were tried, yet the missing opener is reported a single time.
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].text.find("no-such-opener"), std::string::npos);

    // A name that is on no folder of PATH is missing the same way.
    log.Clear();
    device.SetOpener("gillwick-no-such-opener");
    EXPECT_FALSE(device.OpenUrl("https://example.org/three"));
    EXPECT_FALSE(device.OpenUrl("https://example.org/four"));
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

TEST_F(DeviceTest, AnOpenerThatFailsIsLoggedWithItsStatus) {
    device.SetOpener(MakeOpener(3).string());
    ASSERT_TRUE(device.OpenUrl("https://example.org/nobody-opens-this"));
    // Called for its wait, not its result: it polls until the opener has written its file.
    Argv();
    // The script renames its file before it exits, so argv can exist while the status is still to
    // come. Polling goes on until the log has it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!log.AnyContains("status 3") && std::chrono::steady_clock::now() < deadline) {
        device.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.AnyContains("nobody-opens-this")) << log.All();
    EXPECT_TRUE(log.AnyContains("status 3")) << log.All();
}

TEST_F(DeviceTest, MailAddressAndSubjectAreEscaped) {
    // Escaping works on UTF-8 bytes, so the letter Р becomes %D0%A0. A bare & or = in a subject
    // would read as another field of the mailto address.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Gillwick Feedback", "Gillwick%20Feedback"},
        {"feedback@gillwick.example", "feedback%40gillwick.example"},
        {"a+b c", "a%2Bb%20c"},
        {"x&subject=y?z#w", "x%26subject%3Dy%3Fz%23w"},
        {"keep-._~", "keep-._~"},
        {"Рыба", "%D0%A0%D1%8B%D0%B1%D0%B0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::EscapeForMail(c.text), c.escaped) << c.text;
    }
}

TEST_F(DeviceTest, OffTheDesktopAddressesAreOnlyLoggedAndKept) {
    // A working opener is set on purpose, so the missing argv file shows that it was not started,
    // rather than that it could not be.
    device.SetOpener(MakeOpener().string());
    device.SetOffDesktop(true);
    ASSERT_TRUE(device.OpenMail("feedback@gillwick.example", "Gillwick Feedback"));
    ASSERT_EQ(device.opened().size(), 1u);
    EXPECT_EQ(device.opened()[0], "mailto:feedback%40gillwick.example?subject=Gillwick%20Feedback");
    EXPECT_TRUE(log.AnyContains("would open")) << log.All();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(folder.Path() / "argv"));
}

}  // namespace
}  // namespace platform
