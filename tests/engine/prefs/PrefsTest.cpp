/*
 * Tests the static Prefs front, which passes calls on to whichever store is installed and falls
 * back to defaults when there is none. Each test installs a store or null first, then compares
 * what Prefs and the store report; the fixture collects logged errors and uninstalls the store
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::SetSink([this](Log::Level level, std::string_view text) {
            // Other levels are ignored, so the tests can count errors without depending on
            // warnings or notices.
            if (level == Log::Level::Error) {
                errors.emplace_back(text);
            }
        });
    }

    void TearDown() override {
        // The installed store is a local of the test body and already destroyed, so the next test
        // must not find it here.
        Prefs::Install(nullptr);
        Log::SetSink(nullptr);
        Log::SetEchoToStderr(true);
    }

    std::vector<std::string> errors;
};

TEST_F(PrefsTest, ForwardsEveryCallToTheInstalledStore) {
    // Made without a database, the store works from memory and the test needs no file.
    PrefsStore store;
    Prefs::Install(&store);

    Prefs::SetInt("controls", 1);
    Prefs::SetFloat("music_volume", 0.25f);
    Prefs::SetString("date_for_rate", "05/03/2024");
    // Written past Prefs on purpose: reading it back through Prefs shows that it keeps no copy of
    // its own.
    store.SetInt("tutorial", 1);

    EXPECT_EQ(store.GetInt("controls"), 1);
    EXPECT_EQ(store.GetFloat("music_volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("date_for_rate"), "05/03/2024");
    EXPECT_EQ(Prefs::GetInt("tutorial"), 1);
    EXPECT_EQ(Prefs::GetFloat("music_volume"), 0.25f);
    EXPECT_TRUE(Prefs::HasKey("tutorial"));

    Prefs::DeleteKey("tutorial");
    EXPECT_FALSE(store.HasKey("tutorial"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("controls"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesLogOneError) {
    Prefs::Install(nullptr);

    Prefs::SetInt("controls", 1);
    Prefs::SetFloat("music_volume", 0.25f);
    Prefs::SetString("date_for_rate", "05/03/2024");
    EXPECT_FALSE(Prefs::Save());

    // Three writes and a failed Save add up to a single error.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(Prefs::HasKey("controls"));
    EXPECT_EQ(Prefs::GetInt("controls"), 0);
    EXPECT_EQ(Prefs::GetFloat("music_volume"), 0.0f);
    EXPECT_EQ(Prefs::GetString("date_for_rate"), "");
}

}  // namespace
}  // namespace engine
