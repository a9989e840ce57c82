/*
 * Tests the SQLite save database from opening to recovery. Statements must round-trip bound values
 * and fail with a log line, transactions must roll back unless committed, and Open must sort a
 * file into one of three outcomes: opened, moved aside and replaced by a fresh save, or failed
 * with everything left in place. The recovery tests plant a file in the fixture's folder, open it
 * and inspect the status, the moved file and the tables that follow. Two parameterised suites
 * repeat that sequence, one for files SQLite cannot read properly, one for readable files that do
 * not fit the game's stores.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"
#include "engine/storage/Transaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty for anything that is not a readable file.
std::string ReadBytes(const fs::path& file) {
    std::error_code ignored;
    // Folders, missing files and paths that run through a plain file all end here without an
    // exception, because the error code overload returns false for them.
    if (!fs::is_regular_file(file, ignored)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators read raw bytes; formatted reading would skip whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Truncating matters when a shorter text replaces an existing save: the old tail would
    // otherwise remain behind it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::int64_t QueryInt(SaveDatabase& database, std::string_view sql) {
    Statement query = database.Prepare(sql);
    // Reads one column of the first row. No row and a failed statement both give -1, which no
    // count or setting expected here equals.
    return query.Step() == Statement::StepResult::Row ? query.ColumnInt64(0) : -1;
}

std::string QueryText(SaveDatabase& database, std::string_view sql) {
    Statement query = database.Prepare(sql);
    // The marker keeps a missing row apart from a row that holds empty text.
    return query.Step() == Statement::StepResult::Row ? query.ColumnText(0) : "(no row)";
}

// Every test gets a folder of its own and a record of what was logged.
class SaveDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // A parameterised test has slashes in its names, as in UnreadableFiles/BrokenSaveTest, and
        // each would become a further folder level.
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::temp_directory_path() / ("gillwick-tests-" + std::to_string(getpid())) / name;
        fs::remove_all(folder);
        // Created here because several tests put files into the folder before Open is called.
        fs::create_directories(folder);
        savePath = folder / "save.db";
        Log::SetEchoToStderr(false);
        Log::SetSink([this](Log::Level, std::string_view text) { logged.emplace_back(text); });
    }

    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        Log::SetSink(nullptr);
        Log::SetEchoToStderr(true);
        // Some tests never open this database, so closing it must also work in that state.
        database.Close();
        std::error_code ignored;
        // Some tests take write permission away, and an ordinary user cannot delete entries from a
        // read-only folder. Permissions are therefore given back before the removal.
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder, ignored);
        // Empty only once the last test of this run is done.
        fs::remove(folder.parent_path(), ignored);
    }

    bool LoggedLineWith(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    fs::path folder;
    fs::path savePath;
    SaveDatabase database;
    std::vector<std::string> logged;
};

TEST_F(SaveDatabaseTest, OpenCreatesTheFoldersAndSetsUpACrashSafeConnection) {
    // Neither data nor gillwick exists yet, so Open has to create two levels of folders.
    const fs::path nested = folder / "data" / "gillwick" / "save.db";

    const SaveDatabase::OpenResult result = database.Open(nested);

    ASSERT_EQ(result.status, SaveDatabase::OpenResult::Status::Opened) << result.error;
    EXPECT_TRUE(result.movedAside.empty());
    EXPECT_TRUE(fs::is_regular_file(nested));
    // In WAL mode SQLite syncs the log at every commit only with synchronous at FULL; at NORMAL a
    // power cut could lose the latest commits. The two settings are therefore checked together.
    EXPECT_EQ(QueryText(database, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryInt(database, "PRAGMA synchronous"), 2);  // FULL
    // This is a setting of the connection, not of the file, and usually off by default in SQLite,
    // so Open has to switch it on each time.
    EXPECT_EQ(QueryInt(database, "PRAGMA foreign_keys"), 1);
    // With a timeout of zero, a lock held briefly by another connection would fail at once instead
    // of being waited for.
    EXPECT_GT(QueryInt(database, "PRAGMA busy_timeout"), 0);
}

TEST_F(SaveDatabaseTest, SchemaVersionsArePerComponentAndSurviveReopening) {
    ASSERT_TRUE(database.Open(savePath).Ok());
    // A component without a recorded version reads as 0. The empty optional is a different answer,
    // given when the database is not open.
    EXPECT_EQ(database.SchemaVersion("inventory"), 0);
    ASSERT_TRUE(database.SetSchemaVersion("inventory", 1));
    // Setting a version again replaces the 1, so 3 is expected after reopening.
    ASSERT_TRUE(database.SetSchemaVersion("inventory", 3));
    ASSERT_TRUE(database.SetSchemaVersion("progression", 2));

    database.Close();
    ASSERT_TRUE(database.Open(savePath).Ok());

    EXPECT_EQ(database.SchemaVersion("inventory"), 3);
    EXPECT_EQ(database.SchemaVersion("progression"), 2);
    EXPECT_EQ(database.SchemaVersion("notifications"), 0);
}

TEST_F(SaveDatabaseTest, BoundValuesRoundTripAndQuotesStayText) {
    ASSERT_TRUE(database.Open(savePath).Ok());
    // The last three columns have no declared type, so SQLite keeps each bound value in the type
    // it was bound with.
    ASSERT_TRUE(
        database.Execute("CREATE TABLE goods (id INTEGER PRIMARY KEY, name, amount, price)"));
    const std::string hostile = "it's \"ours\"'); DROP TABLE goods; --";
    // Eleven bytes: five for pearl, the zero byte, five for shell. Without the length the string
    // would stop at pearl.
    const std::string withNul("pearl\0shell", 11);

    Statement insert =
        database.Prepare("INSERT INTO goods (name, amount, price) VALUES (?1, ?2, ?3)");
    for (const std::string& name : {hostile, withNul}) {
        // Parameters are counted from 1, while the result columns read further down are counted
        // from 0.
        ASSERT_TRUE(insert.BindText(1, name));
        // The lowest 64-bit value would be cut if it passed through a 32-bit int anywhere on the
        // way.
        ASSERT_TRUE(insert.BindInt64(2, std::numeric_limits<std::int64_t>::min()));
        ASSERT_TRUE(insert.BindDouble(3, 0.1));
        ASSERT_EQ(insert.Step(), Statement::StepResult::Done);
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        insert.Reset();
    }
    EXPECT_EQ(database.LastInsertRowId(), 2);
    // Reset clears the bindings, so a parameter left unbound goes in as NULL.
    ASSERT_TRUE(insert.BindText(1, "empty"));
    ASSERT_EQ(insert.Step(), Statement::StepResult::Done);

    Statement select = database.Prepare("SELECT name, amount, price FROM goods ORDER BY id");
    ASSERT_EQ(select.Step(), Statement::StepResult::Row);
    EXPECT_EQ(select.ColumnText(0), hostile);
    EXPECT_EQ(select.ColumnInt64(1), std::numeric_limits<std::int64_t>::min());
    // Exact equality is right here: SQLite stores a REAL as an 8-byte double, so the same bits
    // come back.
    EXPECT_EQ(select.ColumnDouble(2), 0.1);
    ASSERT_EQ(select.Step(), Statement::StepResult::Row);
    // The comparison covers the full length, so text cut at the zero byte would be noticed.
    EXPECT_EQ(select.ColumnText(0), withNul);
    ASSERT_EQ(select.Step(), Statement::StepResult::Row);
    EXPECT_TRUE(select.ColumnIsNull(1));
    EXPECT_FALSE(select.ColumnIsNull(0));
    EXPECT_EQ(select.Step(), Statement::StepResult::Done);
}

TEST_F(SaveDatabaseTest, BadSqlGivesAFailedResultAndALogLineNamingTheFile) {
    ASSERT_TRUE(database.Open(savePath).Ok());
    ASSERT_TRUE(database.Execute("CREATE TABLE goods (id TEXT PRIMARY KEY)"));
    struct Case {
        const char* sql;
        // A part of the expected log line; inside the loop the fixture's list of the same name is
        // a separate thing.
        const char* logged;
    };
    // SQLite compiles just the first statement of a text and yields none for blanks, without
    // calling either an error. The last two cases make sure that Prepare refuses both.
    const Case cases[] = {
        {"SELEC 1", "syntax error"},
        {"SELECT * FROM missing", "no such table"},
        {"SELECT 1; SELECT 2", "exactly one SQL statement"},
        {"   ", "exactly one SQL statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        logged.clear();
        Statement statement = database.Prepare(c.sql);
        EXPECT_FALSE(statement.IsValid());
        // A failed Prepare still returns an object that can be used: stepping and binding it
        // answer with failure.
        EXPECT_EQ(statement.Step(), Statement::StepResult::Failed);
        EXPECT_FALSE(statement.BindInt64(1, 1));
        EXPECT_TRUE(LoggedLineWith(savePath.string()));
        EXPECT_TRUE(LoggedLineWith(c.logged));
    }

    logged.clear();
    EXPECT_FALSE(database.Execute("INSERT INTO missing VALUES (1)"));
    EXPECT_TRUE(LoggedLineWith("INSERT INTO missing"));

    // The first coin goes in, so the second breaks the primary key. That failure appears at Step,
    // after a successful binding.
    Statement insert = database.Prepare("INSERT INTO goods (id) VALUES (?1)");
    ASSERT_TRUE(insert.BindText(1, "coin"));
    ASSERT_EQ(insert.Step(), Statement::StepResult::Done);
    insert.Reset();
    logged.clear();
    ASSERT_TRUE(insert.BindText(1, "coin"));
    EXPECT_EQ(insert.Step(), Statement::StepResult::Failed);
    EXPECT_TRUE(LoggedLineWith("UNIQUE constraint failed"));
    // The statement has a single parameter, so index 7 is out of range.
    EXPECT_FALSE(insert.BindInt64(7, 1));
    EXPECT_TRUE(LoggedLineWith("binding parameter 7"));
}

TEST_F(SaveDatabaseTest, AClosedDatabaseFailsEveryOperationCleanly) {
    EXPECT_FALSE(database.Execute("CREATE TABLE t (x)"));
    EXPECT_FALSE(database.Prepare("SELECT 1").IsValid());
    EXPECT_EQ(database.SchemaVersion("prefs"), std::nullopt);
    EXPECT_FALSE(database.SetSchemaVersion("prefs", 1));
    // A constructor cannot return a result, so IsActive tells whether the transaction began.
    // Commit on one that did not begin has to report failure.
    Transaction transaction(database);
    EXPECT_FALSE(transaction.IsActive());
    EXPECT_FALSE(transaction.Commit());
    EXPECT_TRUE(LoggedLineWith("not open"));
}

class TransactionTest : public SaveDatabaseTest {
  protected:
    void SetUp() override {
        // The base class sets savePath and clears the folder, so it has to run before the database
        // is opened.
        SaveDatabaseTest::SetUp();
        ASSERT_TRUE(database.Open(savePath).Ok());
        ASSERT_TRUE(database.Execute(
            "CREATE TABLE wallet (currency TEXT PRIMARY KEY, amount INTEGER NOT NULL)"));
    }

    bool Insert(std::string_view currency, int amount) {
        Statement insert = database.Prepare("INSERT INTO wallet VALUES (?1, ?2)");
        // The chain stops at the first failed binding, so the row is inserted only with both
        // values in place. A currency already in the table makes Step fail and gives false.
        return insert.BindText(1, currency) && insert.BindInt64(2, amount) &&
               insert.Step() == Statement::StepResult::Done;
    }

    std::int64_t Rows() { return QueryInt(database, "SELECT count(*) FROM wallet"); }
};

TEST_F(TransactionTest, LeavingTheScopeWithoutCommitRollsBack) {
    // With false the lambda returns early, like a purchase that breaks off halfway, and the
    // destructor of the transaction is all that can undo the insert.
    const auto buy = [&](bool priceTaken) {
        Transaction transaction(database);
        EXPECT_TRUE(transaction.IsActive());
        EXPECT_TRUE(Insert("pearls", 5));
        if (!priceTaken) {
            return;
        }
        EXPECT_TRUE(transaction.Commit());
    };
    buy(false);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(database.InTransaction());

    // Inserts pearls a second time. As currency is the primary key, this works only if the first
    // row is really gone.
    buy(true);
    // Counting after a reopen shows that the row is in the file and not just visible to the
    // connection that wrote it.
    database.Close();
    ASSERT_TRUE(database.Open(savePath).Ok());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TransactionTest, NestingIsAnErrorThatLeavesTheOuterTransactionAlone) {
    Transaction outer(database);
    ASSERT_TRUE(Insert("coins", 1));
    {
        // SQLite cannot begin a transaction inside another. The inner object must stay inactive,
        // and its destructor must not roll back what the outer one has done.
        Transaction inner(database);
        EXPECT_FALSE(inner.IsActive());
        EXPECT_FALSE(inner.Commit());
    }
    EXPECT_TRUE(LoggedLineWith("do not nest"));
    EXPECT_TRUE(outer.IsActive());
    EXPECT_TRUE(database.InTransaction());
    ASSERT_TRUE(Insert("pearls", 2));
    ASSERT_TRUE(outer.Commit());
    // Coins from before the nested attempt and pearls from after it: both belong to the outer
    // transaction.
    EXPECT_EQ(Rows(), 2);
}

TEST_F(TransactionTest, AFailedCommitRollsBackAndReportsFailure) {
    // A deferred foreign key is only checked at COMMIT, which is the one way to make it fail.
    ASSERT_TRUE(
        database.Execute("CREATE TABLE purchases (currency TEXT REFERENCES wallet (currency) "
                         "DEFERRABLE INITIALLY DEFERRED)"));
    Transaction transaction(database);
    // The wallet is empty, so the row refers to nothing. Because the key is deferred, the insert
    // itself still succeeds.
    ASSERT_TRUE(database.Execute("INSERT INTO purchases VALUES ('nothing')"));
    logged.clear();

    EXPECT_FALSE(transaction.Commit());

    EXPECT_FALSE(transaction.IsActive());
    // SQLite keeps the transaction open when COMMIT fails on a foreign key, so it is gone only if
    // a rollback was issued.
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM purchases"), 0);
    EXPECT_TRUE(LoggedLineWith("FOREIGN KEY constraint failed"));
}

// How a save file can be unreadable, with the companion files a crash may have left next to it.
struct BrokenCase {
    const char* name;
    // A function rather than ready bytes, because some cases build a real save and need the
    // running test's folder for it.
    std::function<std::string(const fs::path& scratchFolder)> bytes;
    bool withCompanions;
};

std::string RealSaveBytes(const fs::path& scratchFolder) {
    SaveDatabase scratch;
    const fs::path file = scratchFolder / "real.db";
    EXPECT_TRUE(scratch.Open(file).Ok());
    // Each of the 2000 rows holds 200 times x followed by its number, and the index stores the
    // same text again. The file therefore spans many pages, and cutting it hits table or index
    // content.
    EXPECT_TRUE(scratch.Execute(
        "CREATE TABLE filler (text TEXT);"
        "CREATE INDEX filler_by_text ON filler (text);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO filler SELECT printf('%.*c', 200, 'x') || i FROM n"));
    // Closing the last connection makes SQLite copy the WAL into the main file. Bytes read before
    // that could lack the rows.
    scratch.Close();
    return ReadBytes(file);
}

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes of the struct.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
    *out << brokenCase.name;
}

const BrokenCase BROKEN_CASES[] = {
    {"Garbage", [](const fs::path&) { return std::string(5000, 'G'); }, false},
    {"GarbageWithWalAndShm", [](const fs::path&) { return std::string("not a save\n"); }, true},
    {"TruncatedToHalf",
     [](const fs::path& scratch) {
         const std::string whole = RealSaveBytes(scratch);
         // The header at the start survives and still records the full page count, while half of
         // the content is absent.
         return whole.substr(0, whole.size() / 2);
     },
     false},
    // Reads page by page as if nothing were wrong: only the integrity check finds the index row
    // that went with the last byte.
    {"LastByteCut",
     [](const fs::path& scratch) {
         const std::string whole = RealSaveBytes(scratch);
         return whole.substr(0, whole.size() - 1);
     },
     false},
    {"HeaderWiped",
     [](const fs::path& scratch) {
         std::string whole = RealSaveBytes(scratch);
         // The first 100 bytes are SQLite's file header. Everything behind them stays as it was.
         std::fill_n(whole.begin(), 100, '\0');
         return whole;
     },
     false},
};

class BrokenSaveTest : public SaveDatabaseTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSaveTest, IsMovedAsideUntouchedAndAFreshSaveTakesItsPlace) {
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    const std::string original = GetParam().bytes(scratch);
    WriteBytes(savePath, original);
    if (GetParam().withCompanions) {
        // SQLite would take a WAL left beside the fresh save for its own, so the companions have
        // to move together with the main file.
        WriteBytes(fs::path(savePath.string() + "-wal"), "old wal");
        WriteBytes(fs::path(savePath.string() + "-shm"), "old shm");
    }

    const SaveDatabase::OpenResult result = database.Open(savePath);

    ASSERT_EQ(result.status, SaveDatabase::OpenResult::Status::Recreated) << result.error;
    EXPECT_EQ(result.movedAside.parent_path(), savePath.parent_path());
    // The whole name has to match, for instance save.db.broken-12345678-123456, so a moved file is
    // recognisable beside the live save.
    EXPECT_TRUE(std::regex_match(result.movedAside.filename().string(),
                                 std::regex(R"(save\.db\.broken-\d{8}-\d{6})")))
        << result.movedAside;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
    EXPECT_TRUE(ReadBytes(result.movedAside) == original) << "the moved file was changed";
    if (GetParam().withCompanions) {
        EXPECT_EQ(ReadBytes(result.movedAside.string() + "-wal"), "old wal");
        // SQLite rebuilds the shared-memory index from the WAL as soon as it looks at the file,
        // so only the index's move can be checked, not its bytes.
        EXPECT_TRUE(fs::exists(result.movedAside.string() + "-shm"));
    }
    EXPECT_TRUE(LoggedLineWith(result.movedAside.string()));

    ASSERT_TRUE(database.Execute("CREATE TABLE fresh (x); INSERT INTO fresh VALUES (42)"));
    database.Close();
    // Opened, not Recreated: the replacement must itself pass the checks at the next start and
    // keep its row.
    ASSERT_EQ(database.Open(savePath).status, SaveDatabase::OpenResult::Status::Opened);
    EXPECT_EQ(QueryInt(database, "SELECT x FROM fresh"), 42);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(UnreadableFiles, BrokenSaveTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Two stores of a small game: a shop whose balances must be whole numbers and a trail of
// places visited. Saves are opened with both, as the game opens its own.
constexpr std::string_view SHOP_TABLES =
    "CREATE TABLE shop_balances ("
    "item_id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL CHECK (balance >= 0));"
    "CREATE TABLE shop_records (id TEXT PRIMARY KEY NOT NULL, record REAL NOT NULL)";
constexpr std::string_view TRAIL_TABLES = "CREATE TABLE trail (place TEXT PRIMARY KEY NOT NULL)";
// A store added in a later version of the game: older saves lack it and lose nothing by that.
constexpr std::string_view NOTES_TABLES = "CREATE TABLE notes (text TEXT NOT NULL)";

// A shopVersion of 2 plays a game newer than a save that records shop version 1. The trailing true
// marks the notes as a store that a save may lack; the shop and the trail go without it.
std::vector<SaveSchema> Stores(int shopVersion = 1) {
    return {{"shop", shopVersion, SHOP_TABLES, "the shop"},
            {"trail", 1, TRAIL_TABLES, "the trail"},
            {"notes", 1, NOTES_TABLES, "the notes", true}};
}

// A save file made from SQL run on an empty database, without any check.
void MakeSave(const fs::path& file, std::string_view sql) {
    // Opened without a list of stores, the file gets no shop or trail, but it does have the
    // schema_versions table that the given SQL fills.
    SaveDatabase maker;
    ASSERT_TRUE(maker.Open(file).Ok());
    ASSERT_TRUE(maker.Execute(sql));
}

// Ends with a semicolon so that a case can append statements. It must stay above FOREIGN_CASES,
// which copies it during static initialisation, and that runs in order of definition.
const std::string BOTH_STORES = std::string(SHOP_TABLES) + ";" + std::string(TRAIL_TABLES) +
                                ";INSERT INTO schema_versions VALUES ('shop', 1), ('trail', 1);";

struct ForeignCase {
    const char* name;
    std::string sql;
    // What the reason for moving it aside must say.
    std::string reason;
};

void PrintTo(const ForeignCase& foreign, std::ostream* out) {
    *out << foreign.name;
}

// Every entry is a sound SQLite file whose tables, versions or values do not fit the stores.
// WrongColumns, for instance, has amount where SHOP_TABLES has balance, and the reason quotes the
// SQL found. The value 'abc' gets into an INTEGER column because SQLite keeps text it cannot
// convert, and it passes the check balance >= 0 because text sorts above every number. The blob
// stays a blob in its REAL column in the same way.
const ForeignCase FOREIGN_CASES[] = {
    {"WrongColumns",
     "CREATE TABLE shop_balances (item_id, amount);" + std::string(TRAIL_TABLES) +
         ";CREATE TABLE shop_records (id TEXT PRIMARY KEY NOT NULL, record REAL NOT NULL);"
         "INSERT INTO schema_versions VALUES ('shop', 1), ('trail', 1)",
     "the table shop_balances of the shop is not the game's: CREATE TABLE shop_balances "
     "(item_id, amount)"},
    {"ATableOfTheShopWithoutItsVersion",
     std::string(SHOP_TABLES) + ";" + std::string(TRAIL_TABLES) +
         ";INSERT INTO schema_versions VALUES ('trail', 1)",
     "the table shop_balances is there but no version of the shop is"},
    {"ATableMissing",
     std::string(TRAIL_TABLES) +
         ";CREATE TABLE shop_balances (item_id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT "
         "NULL CHECK (balance >= 0));INSERT INTO schema_versions VALUES ('shop', 1), ('trail', 1)",
     "the table shop_records of the shop is missing"},
    {"ATriggerOfSomeoneElse",
     BOTH_STORES +
         "CREATE TRIGGER no_sales BEFORE UPDATE ON shop_balances BEGIN SELECT RAISE(ABORT, "
         "'no'); END",
     "the trigger no_sales on the table shop_balances of the shop is not the game's"},
    {"TextAsABalance", BOTH_STORES + "INSERT INTO shop_balances VALUES ('gold', 'abc')",
     "shop_balances.balance of the row 'gold' of the shop holds 'abc' (text), not a whole "
     "number"},
    {"TextAsARecord", BOTH_STORES + "INSERT INTO shop_records VALUES ('best', x'00ff')",
     "shop_records.record of the row 'best' of the shop holds X'00FF' (blob), not a number"},
    {"AVersionThatIsNoNumber",
     std::string(SHOP_TABLES) + ";INSERT INTO schema_versions VALUES ('shop', 'one')",
     "a schema version is not a whole number"},
    // A shop full of goods without its trail would let the places be visited, and paid
    // for, again.
    {"AStoreLostWhileAnotherHoldsRows",
     std::string(SHOP_TABLES) + ";INSERT INTO schema_versions VALUES ('shop', 1);"
                                "INSERT INTO shop_balances VALUES ('star', 3)",
     "it holds the shop but not the trail: part of the save was lost"},
};

class ForeignSaveTest : public SaveDatabaseTest,
                        public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignSaveTest, IsMovedAsideWithItsReasonAndAFreshSaveHasEveryStore) {
    MakeSave(savePath, GetParam().sql);

    const SaveDatabase::OpenResult result = database.Open(savePath, Stores());

    ASSERT_EQ(result.status, SaveDatabase::OpenResult::Status::Recreated) << result.error;
    // The expected reason is only searched for, since the full message also names the save's path.
    EXPECT_NE(result.movedBecause.find(GetParam().reason), std::string::npos)
        << result.movedBecause;
    EXPECT_NE(result.movedBecause.find(savePath.string()), std::string::npos);
    EXPECT_TRUE(fs::exists(result.movedAside));
    EXPECT_EQ(database.SchemaVersion("shop"), 1);
    EXPECT_EQ(database.SchemaVersion("trail"), 1);
    // Nothing is carried over: rows such as the gold or the star stay in the moved file.
    EXPECT_EQ(QueryInt(database, "SELECT count(*) FROM shop_balances"), 0);
    // A recorded version alone would not prove that the table exists; an insert does.
    EXPECT_TRUE(database.Execute("INSERT INTO trail VALUES ('harbour')"));
}

INSTANTIATE_TEST_SUITE_P(NotTheGamesSaves, ForeignSaveTest, ::testing::ValuesIn(FOREIGN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDatabaseTest, SavesThatFitTheStoresAreOpenedAsTheyAre) {
    const struct {
        const char* name;
        std::string sql;
        // The version the game asks for, not the one in the save. In the last two cases they
        // differ, 2 in the save against 1 and then 1 against 2, so the odd shop_balances is
        // accepted. With equal versions, such a mismatch gets the save moved aside, as in
        // WrongColumns.
        int shopVersion;
    } cases[] = {
        // Made before the notes existed.
        {"every store but a later one, with rows",
         BOTH_STORES + "INSERT INTO shop_balances VALUES ('gold', 5)", 1},
        // The first start ended before the second store was made: nothing was lost.
        {"an empty store without the other",
         std::string(SHOP_TABLES) + ";INSERT INTO schema_versions VALUES ('shop', 1)", 1},
        // A later game's layout is not this game's to judge; the store leaves it alone.
        {"a store of a newer game",
         "CREATE TABLE shop_balances (item_id TEXT, balance INTEGER, bonus INTEGER);" +
             std::string(TRAIL_TABLES) +
             ";INSERT INTO schema_versions VALUES ('shop', 2), "
             "('trail', 1)",
         1},
        {"a store older than the game's",
         "CREATE TABLE shop_balances (item_id TEXT);" + std::string(TRAIL_TABLES) +
             ";INSERT INTO schema_versions VALUES ('shop', 1), ('trail', 1)",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the main file is enough, because SQLite deletes the WAL and its index when the
        // last connection closes.
        fs::remove(savePath);
        MakeSave(savePath, c.sql);

        const SaveDatabase::OpenResult result = database.Open(savePath, Stores(c.shopVersion));

        EXPECT_EQ(result.status, SaveDatabase::OpenResult::Status::Opened) << result.error;
        // In the second case the save has no trail, and since its shop holds no rows the trail is
        // simply added.
        EXPECT_EQ(database.SchemaVersion("trail"), 1) << "a store that was missing is created";
        EXPECT_EQ(database.SchemaVersion("notes"), 1);
        database.Close();
    }
}

TEST_F(SaveDatabaseTest, ANewSaveGetsEveryStoreInOneTransaction) {
    // A path with no file yet counts as Opened; Recreated is kept for a save that had to be moved
    // aside.
    ASSERT_EQ(database.Open(savePath, Stores()).status, SaveDatabase::OpenResult::Status::Opened);
    EXPECT_EQ(database.SchemaVersion("shop"), 1);
    EXPECT_EQ(database.SchemaVersion("trail"), 1);
    // Preparing a schema that is already in place has to succeed, since a store may do so after
    // Open has made its tables.
    EXPECT_TRUE(database.PrepareSchema(Stores()[0])) << "the store finds its tables ready";
    EXPECT_TRUE(database.Execute("INSERT INTO shop_balances VALUES ('gold', 7)"));
    database.Close();
    // The tables that Open made must pass Open's own comparison at the next start.
    ASSERT_EQ(database.Open(savePath, Stores()).status, SaveDatabase::OpenResult::Status::Opened);
    EXPECT_EQ(QueryInt(database, "SELECT balance FROM shop_balances"), 7);
}

TEST_F(SaveDatabaseTest, ASecondBreakdownNeverOverwritesTheFirstMovedFile) {
    WriteBytes(savePath, "first broken save");
    const fs::path first = database.Open(savePath).movedAside;
    database.Close();
    // Overwrites the fresh save that the first Open put in place, so there is a second file to
    // move.
    WriteBytes(savePath, "second broken save");
    const fs::path second = database.Open(savePath).movedAside;

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The two moves follow each other closely, so the second has to avoid a name that is already
    // taken.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first broken save");
    EXPECT_EQ(ReadBytes(second), "second broken save");
}

TEST_F(SaveDatabaseTest, ASaveHeldByAnotherGameIsNotMistakenForABrokenOne) {
    SaveDatabase otherGame;
    ASSERT_TRUE(otherGame.Open(savePath).Ok());
    ASSERT_TRUE(otherGame.Execute("PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE held (x)"));

    const SaveDatabase::OpenResult result = database.Open(savePath);

    EXPECT_EQ(result.status, SaveDatabase::OpenResult::Status::Failed);
    EXPECT_TRUE(result.movedAside.empty());
    EXPECT_NE(result.error.find("locked"), std::string::npos) << result.error;
    // The other game's file must still be in place and writable after the failed attempt.
    EXPECT_TRUE(otherGame.Execute("INSERT INTO held VALUES (1)"));
}

// Opens the database in a child process, as an unprivileged user when the tests run as root
// (root ignores permission bits). Returns the status and error the child saw.
std::pair<SaveDatabase::OpenResult::Status, std::string> OpenWithoutPrivileges(
    const fs::path& file) {
    // The child's exit code has room for the status only, so the error text travels through a
    // pipe.
    int channel[2];
    if (pipe(channel) != 0) {
        // The caller expects Failed, so answering Opened makes a breakdown of this helper show up
        // as a test failure with this text.
        return {SaveDatabase::OpenResult::Status::Opened, "pipe failed"};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const passwd* nobody = getpwnam("nobody");
        // The group has to change before the user: once root is given up, setgid would be refused.
        if (geteuid() == 0 &&
            (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) {
            _exit(100);
        }
        Log::SetEchoToStderr(false);
        SaveDatabase database;
        const SaveDatabase::OpenResult result = database.Open(file);
        const ssize_t written = write(channel[1], result.error.data(), result.error.size());
        // Codes below 100 are the status itself, those from 100 up mean that the helper broke
        // down. Without _exit the child would carry on as a second copy of the test run.
        _exit(written < 0 ? 101 : static_cast<int>(result.status));
    }
    // read reports the end only when no write end is open, so with this copy left open the loop
    // below would wait forever.
    close(channel[1]);
    std::string error;
    char buffer[512];
    // The pipe is emptied before waiting for the child, because a child blocked on a full pipe
    // would never exit.
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        error.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so it gets 102 and joins the helper's failures.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 102;
    if (code >= 100) {
        return {SaveDatabase::OpenResult::Status::Opened,
                "child failed with " + std::to_string(code)};
    }
    return {static_cast<SaveDatabase::OpenResult::Status>(code), error};
}

TEST_F(SaveDatabaseTest, AnUnusablePlaceGivesAClearErrorAndKeepsWhatIsThere) {
    struct Case {
        const char* name;
        std::function<fs::path()> prepare;
    };
    const Case cases[] = {
        {"folder path runs through a file",
         [&] {
             WriteBytes(folder / "blocker", "a file");
             return folder / "blocker" / "gillwick" / "save.db";
         }},
        {"save path is a folder",
         [&] {
             fs::create_directories(folder / "taken" / "save.db");
             return folder / "taken" / "save.db";
         }},
        {"read-only folder",
         [&] {
             fs::create_directories(folder / "locked");
             // Mode 0555 still lets everyone list and enter the folder, but nobody without
             // privileges can create a file in it.
             fs::permissions(folder / "locked", fs::perms(0555));
             return folder / "locked" / "save.db";
         }},
        {"read-only file",
         [&] {
             fs::create_directories(folder / "frozen");
             {
                 // The inner block closes this connection before the permissions change, so the
                 // save is complete and not in use.
                 SaveDatabase existing;
                 EXPECT_TRUE(existing.Open(folder / "frozen" / "save.db").Ok());
             }
             // The folder is open to everyone, which leaves the file's own mode as the only
             // obstacle.
             fs::permissions(folder / "frozen", fs::perms(0777));
             fs::permissions(folder / "frozen" / "save.db", fs::perms(0444));
             return folder / "frozen" / "save.db";
         }},
    };
    // The unprivileged child has to reach the test folders.
    fs::permissions(folder.parent_path(), fs::perms(0755));
    // A strict umask could have left these folders closed to other users, and then each case would
    // fail for the wrong reason.
    fs::permissions(folder, fs::perms(0755));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.prepare();
        // Empty for the first three cases, where no regular file exists at the path. The read-only
        // save is the one whose bytes must stay the same.
        const std::string bytesBefore = ReadBytes(file);

        const auto [status, error] = OpenWithoutPrivileges(file);

        EXPECT_EQ(status, SaveDatabase::OpenResult::Status::Failed) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(file), bytesBefore);
        std::error_code noFolder;
        // In the first case the parent is a plain file. With the error code the iterator then
        // equals the end, and the loop is skipped instead of throwing.
        for (const auto& entry : fs::directory_iterator(file.parent_path(), noFolder)) {
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
                << "a save that is only out of reach must not be moved aside";
        }
    }
}

}  // namespace
}  // namespace engine
