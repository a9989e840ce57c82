/*
 * Checks how languages are read from a folder of JSON files, how one is picked and switched to,
 * and how texts are looked up by term. Tests write their files into a folder of their own or add
 * languages in code, then question a Localization object. Faulty files must each be reported with
 * the field at fault and leave no language behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Localization.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class LocalizationTest : public testing_support::EngineTest {
  protected:
    // A folder of each test's own: the tests of this suite run side by side under CTest.
    LocalizationTest()
        : folder(fs::temp_directory_path() /
                 ("gillwick-lang-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  '-' + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~LocalizationTest() override { fs::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before LoadFolder reads it.
        std::ofstream(folder / name) << text;
    }
    fs::path folder;
};

TEST_F(LocalizationTest, ReadsLanguagesSwitchesAndFallsBackToTheTerm) {
    Write("en.json", R"({"name": "English", "terms": {"play": "Play"}})");
    Write("ru.json", R"({"name": "Русский", "terms": {"play": "Играть"}})");
    platform::Localization texts;
    ASSERT_TRUE(texts.LoadFolder(folder).ok);
    EXPECT_EQ(texts.languageCodes(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(texts.currentLanguage(), "en");
    EXPECT_EQ(texts.Get("play"), "Play");

    int changes = 0;
    // Counts calls of the listener; the refused switch to "de" further down must not add to it, so
    // the total stays at 1.
    texts.AddLanguageChanged([&changes] { ++changes; });
    EXPECT_TRUE(texts.SetLanguage("ru"));
    EXPECT_EQ(texts.Get("play"), "Играть");
    // A failed switch keeps the current language rather than falling back to English.
    EXPECT_FALSE(texts.SetLanguage("de"));
    EXPECT_EQ(texts.currentLanguage(), "ru");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find((folder / "de.json").string()), std::string::npos)
        << "the file looked for is named: " << errors.back();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts.Get("missing"), "missing");
}

// The first start speaks the first of the system's languages that the game has.
TEST_F(LocalizationTest, TheSystemsFirstKnownLanguageIsPickedElseEnglish) {
    platform::Localization texts;
    texts.AddLanguage("en", "English", {});
    texts.AddLanguage("ru", "Русский", {});
    // The system's order wins over the game's: with "de", "ru", "en" the unknown "de" is passed
    // over and "ru" taken. Region and letter case do not matter, so "en_GB" finds "en" and "RU-ru"
    // finds "ru". The language part must match whole: "rus" is not "ru" and ends in English.
    const struct {
        std::vector<std::string> system;
        const char* picked;
    } cases[] = {
        {{"ru_RU"}, "ru"}, {{"de", "ru", "en"}, "ru"}, {{"en_GB", "ru"}, "en"},
        {{"RU-ru"}, "ru"}, {{"de_DE", "fr"}, "en"},    {{"rus"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts.PickLanguage(c.system), c.picked)
            << (c.system.empty() ? std::string("(none)") : c.system.front());
    }
}

TEST_F(LocalizationTest, BrokenFilesAreNamedWithTheirFieldAndLeftOut) {
    struct Case {
        const char* file;
        std::string text;
        const char* mentions;
    };
    // Well-formed JSON, but 100000 arrays deep, so it has to be refused for its depth and not for
    // its syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // In d.json, 1e400 is above what a double can hold (about 1.8e308), and the error must still
    // name the term it belongs to.
    const Case cases[] = {
        {"a.json", "not json", "not valid JSON"},
        {"b.json", R"({"terms": {}})", "\"name\""},
        {"c.json", R"({"name": "C", "terms": {"play": 4}})", "terms.play"},
        {"d.json", R"({"name": "D", "terms": {"play": 1e400}})", "terms.play"},
        {"e.json", R"({"name": "E", "terms": {"play": )" + deep + "}}", "nested more than"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
    }
    // Neither a folder nor a link that leads to itself is a language file.
    fs::create_directories(folder / "f.json");
    fs::create_symlink(folder / "g.json", folder / "g.json");
    platform::Localization texts;
    platform::Localization::LoadResult result = texts.LoadFolder(folder);
    EXPECT_FALSE(result.ok);
    // Five files with bad content, one folder and one link.
    ASSERT_EQ(result.errors.size(), 7u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Errors come in the order of the file names, a.json to g.json, so the index of a case is
        // also the index of its error.
        EXPECT_NE(result.errors[i].find(cases[i].file), std::string::npos) << result.errors[i];
        EXPECT_NE(result.errors[i].find(cases[i].mentions), std::string::npos) << result.errors[i];
    }
    EXPECT_EQ(result.errors[5], (folder / "f.json").string() + ": is a folder, not a file");
    EXPECT_NE(result.errors[6].find("g.json: cannot be read"), std::string::npos)
        << result.errors[6];
    EXPECT_TRUE(texts.languageCodes().empty());
}

}  // namespace
