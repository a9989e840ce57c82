/*
 * Checks that a preference store keeps ints, floats and strings exactly, serves them from memory
 * at once and puts them into a SQLite save file only when saved. The fixture gives a test its own
 * folder, an open database and a record of log lines. A test typically writes through one store,
 * saves, and reads through a second store on a fresh connection to see what reached the disk.
 * WriteAll and ExpectAll share one table of samples, so the same values can be compared before and
 * after reopening. Further tests cover a dying process, an unusable database, odd rows and a newer
 * table layout.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
  protected:
    // The folder path joins the process id and the test name, so test processes running side by
    // side do not share a save file.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::temp_directory_path() / ("gillwick-tests-" + std::to_string(getpid())) / name;
        // A folder left by an earlier process with the same id would bring its old save into this
        // test.
        fs::remove_all(folder);
        savePath = folder / "save.db";
        Log::SetEchoToStderr(false);
        Log::SetSink([this](Log::Level level, std::string_view text) {
            logged.push_back({level, std::string(text)});
        });
        // The folder does not exist at this point: Open creates the missing parents of the save
        // file.
        ASSERT_TRUE(database.Open(savePath).Ok());
    }

    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetEchoToStderr(true);
        // The store was given a pointer to the database, so it goes first; the connection is then
        // closed before its files are deleted.
        store.reset();
        database.Close();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        // Empty only once the last test of this run is done.
        fs::remove(folder.parent_path(), ignored);
    }

    // What the next run of the game sees: a new connection and a new store.
    PrefsStore& Reopen() {
        // Tests that made a store of their own keep it in an inner block, so it is gone before the
        // connection is closed under it. A reference returned earlier dangles after this line.
        store.reset();
        database.Close();
        // Asks for Opened exactly: a save that was moved aside and recreated would have lost its
        // rows and must count as a failure.
        EXPECT_EQ(database.Open(savePath).status, SaveDatabase::OpenResult::Status::Opened);
        store = std::make_unique<PrefsStore>(&database);
        return *store;
    }

    int LinesWith(std::string_view part) const {
        // Counts lines, not occurrences: a line that holds the part twice adds one.
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& line) {
            return line.second.find(part) != std::string::npos;
        }));
    }

    fs::path folder;
    fs::path savePath;
    // Declared before the store, so that destruction in reverse order takes the store away first.
    SaveDatabase database;
    std::unique_ptr<PrefsStore> store;
    std::vector<std::pair<Log::Level, std::string>> logged;
};

// One preference of each kind, at the edges of what it can hold.
struct Written {
    std::string key;
    // A variant whose active alternative is the type the preference is written with.
    PrefsStore::Value value;
};

const std::vector<Written>& Samples() {
    // The zero and the empty text read the same as keys never written, so only HasKey can prove
    // that they were stored. The length 3 given for with_nul keeps the zero byte; without it the
    // string would end after "a".
    static const std::vector<Written> samples = {
        {"controls", 1},
        {"game_started", INT_MAX},
        {"lowest", INT_MIN},
        {"zero_int", 0},
        {"music_volume", -1.0f},
        {"sound_volume", 0.3f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"date_for_rate", std::string("05/03/2024")},
        {"empty_text", std::string()},
        {"greeting", std::string("Рыбка 🐟")},
        {"with_nul", std::string("a\0b", 3)},
        {"", std::string("the empty key")},
        {"skin_offer_0_2", 1},
    };
    return samples;
}

void WriteAll(PrefsStore& prefs) {
    for (const Written& sample : Samples()) {
        // The lambda is instantiated for each alternative, and if constexpr picks the setter of
        // exactly that type, so an int sample is never quietly converted to a float.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    prefs.SetInt(sample.key, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    prefs.SetFloat(sample.key, value);
                } else {
                    prefs.SetString(sample.key, value);
                }
            },
            sample.value);
    }
}

// Each value reads back exactly through its own getter and as never written through the others.
void ExpectAll(const PrefsStore& prefs) {
    for (const Written& sample : Samples()) {
        SCOPED_TRACE("key \"" + sample.key + "\"");
        EXPECT_TRUE(prefs.HasKey(sample.key));
        // One of the three pointers is set, the other two are null. For game_started that means
        // INT_MAX from GetInt, 0.0f from GetFloat and empty text from GetString.
        const int* asInt = std::get_if<int>(&sample.value);
        const float* asFloat = std::get_if<float>(&sample.value);
        const std::string* asText = std::get_if<std::string>(&sample.value);
        EXPECT_EQ(prefs.GetInt(sample.key), asInt != nullptr ? *asInt : 0);
        const float readFloat = prefs.GetFloat(sample.key);
        const float wantFloat = asFloat != nullptr ? *asFloat : 0.0f;
        // Compares the bits, because == would accept -0.0f for 0.0f.
        EXPECT_EQ(std::memcmp(&readFloat, &wantFloat, sizeof(float)), 0)
            << readFloat << " instead of " << wantFloat;
        EXPECT_EQ(prefs.GetString(sample.key), asText != nullptr ? *asText : std::string());
    }
}

TEST_F(PrefsStoreTest, WritesReadBackAtOnceButReachTheDiskOnlyOnSave) {
    PrefsStore prefs(&database);
    WriteAll(prefs);
    ExpectAll(prefs);

    // A second connection to the same file sees only what has been committed, so it shows the
    // disk's state while the first store still holds its writes in memory.
    SaveDatabase otherRun;
    ASSERT_TRUE(otherRun.Open(savePath).Ok());
    EXPECT_FALSE(PrefsStore(&otherRun).HasKey("controls"));

    ASSERT_TRUE(prefs.Save());
    // A new store on the connection opened before the save: the saved rows must reach it without
    // reopening the database.
    ExpectAll(PrefsStore(&otherRun));
}

TEST_F(PrefsStoreTest, SavedValuesSurviveReopeningWithTheirTypes) {
    {
        PrefsStore prefs(&database);
        WriteAll(prefs);
        ASSERT_TRUE(prefs.Save());
    }
    ExpectAll(Reopen());
}

TEST_F(PrefsStoreTest, NeverWrittenKeysReadAsZeroAndEmpty) {
    PrefsStore& prefs = Reopen();
    // The empty string is a valid key in the samples, so here, where nothing was written, it must
    // be reported as absent like the others.
    for (const char* key : {"tutorial", "policy", "music_volume", "", "skin_offer_0_4"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(prefs.HasKey(key));
        EXPECT_EQ(prefs.GetInt(key), 0);
        EXPECT_EQ(prefs.GetFloat(key), 0.0f);
        EXPECT_EQ(prefs.GetString(key), "");
    }
}

TEST_F(PrefsStoreTest, AKeyWrittenWithAnotherTypeTakesTheNewType) {
    {
        PrefsStore prefs(&database);
        prefs.SetInt("date_for_rate", 5);
        prefs.SetFloat("controls", 1.0f);
        // Puts both keys on the disk with their first types, so that the second Save has to
        // replace existing rows.
        ASSERT_TRUE(prefs.Save());
        prefs.SetString("date_for_rate", "05/03/2024");
        prefs.SetInt("controls", 1);
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore& prefs = Reopen();
    EXPECT_EQ(prefs.GetInt("date_for_rate"), 0);
    EXPECT_EQ(prefs.GetString("date_for_rate"), "05/03/2024");
    EXPECT_EQ(prefs.GetFloat("controls"), 0.0f);
    EXPECT_EQ(prefs.GetInt("controls"), 1);
}

TEST_F(PrefsStoreTest, DeletionsReachTheDiskOnSave) {
    {
        PrefsStore prefs(&database);
        prefs.SetInt("tutorial", 1);
        // Begins with the key deleted below, so a deletion that matched by prefix would take this
        // one too.
        prefs.SetInt("tutorial2", 1);
        prefs.SetInt("rated", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("tutorial");
        EXPECT_FALSE(prefs.HasKey("tutorial"));
        EXPECT_EQ(prefs.GetInt("tutorial"), 0);
        ASSERT_TRUE(prefs.Save());
    }
    {
        PrefsStore& prefs = Reopen();
        EXPECT_FALSE(prefs.HasKey("tutorial"));
        EXPECT_EQ(prefs.GetInt("tutorial2"), 1);
        // A key written again after DeleteAll belongs to the new, otherwise empty set.
        prefs.DeleteAll();
        prefs.SetInt("policy", 2);
        // This key came from the disk and was not written by this store, and DeleteAll must hide
        // it even before the next Save.
        EXPECT_FALSE(prefs.HasKey("rated"));
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore& prefs = Reopen();
    EXPECT_FALSE(prefs.HasKey("tutorial2"));
    EXPECT_FALSE(prefs.HasKey("rated"));
    EXPECT_EQ(prefs.GetInt("policy"), 2);
}

TEST_F(PrefsStoreTest, QuotesInKeysAndValuesAreStoredAsPlainText) {
    // Pasted into SQL between single quotes, the third key would end the literal and drop the
    // table. Stored as plain text, it is a key like the others.
    const std::string keys[] = {"it's", "say \"hi\"", "x'); DROP TABLE prefs; --", "a;b"};
    {
        PrefsStore prefs(&database);
        for (const std::string& key : keys) {
            prefs.SetString(key, key + " = '" + key + "'");
        }
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore& prefs = Reopen();
    for (const std::string& key : keys) {
        EXPECT_EQ(prefs.GetString(key), key + " = '" + key + "'");
    }
    // Asks the table itself: four rows show that it still exists and that each of the four keys
    // took one row.
    Statement count = database.Prepare("SELECT count(*) FROM prefs");
    ASSERT_EQ(count.Step(), Statement::StepResult::Row);
    EXPECT_EQ(count.ColumnInt64(0), std::size(keys));
}

// The child plays one run of the game that is killed without closing anything: what it saved
// must be there for the next run, what it did not save must be gone.
TEST_F(PrefsStoreTest, OnlySavedWritesSurviveAProcessThatDies) {
    // A SQLite connection must not be carried across a fork, so the parent closes its own first.
    database.Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child answers by exit code, 10 for a failed open and 11 for a failed save, because a
    // test assertion failing there would not be recorded in the parent.
    if (child == 0) {
        SaveDatabase run;
        if (!run.Open(savePath).Ok()) {
            _exit(10);
        }
        PrefsStore prefs(&run);
        prefs.SetInt("game_started", 3);
        prefs.SetString("date_for_rate", "05/03/2024");
        if (!prefs.Save()) {
            _exit(11);
        }
        prefs.SetInt("game_started", 4);
        prefs.SetInt("tutorial2", 1);
        // Unlike exit or a return, _exit runs no destructors or exit handlers, so nothing gets a
        // chance to close or flush. The 4 and tutorial2 have only been set, not saved.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so this has to be checked first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PrefsStore& prefs = Reopen();
    EXPECT_EQ(prefs.GetInt("game_started"), 3);
    EXPECT_EQ(prefs.GetString("date_for_rate"), "05/03/2024");
    EXPECT_FALSE(prefs.HasKey("tutorial2"));
}

TEST_F(PrefsStoreTest, WithoutADatabaseItWorksInMemoryAndSaysSoOnce) {
    // A database that was never opened must be treated like the null pointer in the list below: as
    // no database at all.
    SaveDatabase closed;
    for (SaveDatabase* unusable : {static_cast<SaveDatabase*>(nullptr), &closed}) {
        logged.clear();
        PrefsStore prefs(unusable);
        prefs.SetInt("controls", 1);
        prefs.SetString("date_for_rate", "05/03/2024");
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_EQ(prefs.GetInt("controls"), 1);
        EXPECT_EQ(prefs.GetString("date_for_rate"), "05/03/2024");
        // Two failed saves leave one line, and the second round gets a line of its own after the
        // clear, so the notice is given once per store.
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(LinesWith("memory only"), 1);
    }
}

TEST_F(PrefsStoreTest, HandEditedRowsThatFitNoTypeReadAsNeverWritten) {
    {
        PrefsStore prefs(&database);
        prefs.SetInt("rated", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // 99999999999 does not fit an int, whose maximum is 2147483647, yet that row goes in while the
    // table's checks are still on. The row of type blob follows with the checks switched off.
    ASSERT_TRUE(
        database.Execute("INSERT INTO prefs VALUES ('too_big', 'int', 99999999999);"
                         "PRAGMA ignore_check_constraints = ON;"
                         "INSERT INTO prefs VALUES ('odd', 'blob', 1)"));
    logged.clear();

    PrefsStore prefs(&database);

    // Two unusable rows must not cost the store its database or the good row beside them.
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("rated"), 1);
    EXPECT_FALSE(prefs.HasKey("too_big"));
    EXPECT_FALSE(prefs.HasKey("odd"));
    EXPECT_EQ(LinesWith("\"too_big\" holds int value 99999999999"), 1);
    EXPECT_EQ(LinesWith("\"odd\""), 1);
}

TEST_F(PrefsStoreTest, PreferencesOfANewerGameAreLeftUntouched) {
    ASSERT_TRUE(database.Execute("CREATE TABLE prefs (name TEXT, payload BLOB)"));
    ASSERT_TRUE(database.SetSchemaVersion("prefs", 2));

    PrefsStore prefs(&database);
    // The write stays in memory: a table recorded as version 2 must not receive rows from a game
    // that does not know its layout.
    prefs.SetInt("controls", 1);

    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(LinesWith("schema version 2"), 1);
    EXPECT_EQ(database.SchemaVersion("prefs"), 2);
    // SQLite resolves column names while preparing, so a valid statement shows that the table
    // still has name and payload.
    EXPECT_TRUE(database.Prepare("SELECT name, payload FROM prefs").IsValid());
}

}  // namespace
}  // namespace engine
