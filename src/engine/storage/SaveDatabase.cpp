/*
 * Owns the connection to the save file and decides at opening whether the file can be used. Open
 * prepares the folder and calls TryOpen, which connects, checks the content, configures the
 * connection and creates the stores that have no version yet. A broken file is moved aside and
 * TryOpen runs a second time on the free name. After that, Execute, Prepare and the schema version
 * methods work on the shared handle and log their failures with the path.
 */
#include "engine/storage/SaveDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/SaveCheck.h"
#include "engine/storage/Transaction.h"

namespace engine {
namespace {

// Long enough to ride out another process (a second game window, a backup tool) committing;
// short enough that a lock held for good shows up as an error instead of a frozen frame.
constexpr int BUSY_TIMEOUT_MS = 1000;

constexpr std::string_view SCHEMA_VERSIONS_TABLE =
    "CREATE TABLE IF NOT EXISTS schema_versions ("
    "component TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL)";

// Local time, because the player looks for the moved file by the day it happened.
std::string BrokenStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // The stamp takes 15 characters for a four-digit year, well within the buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// `+=` appends to the file name without a separator, so "save.db" and "-wal" give "save.db-wal",
// the name SQLite uses for the companion file.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// symlink_status does not follow links, so a link to a vanished file still counts as existing. So
// does a path that cannot be examined.
bool Exists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::symlink_status(file, ignored).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

void SaveDatabase::Closer::operator()(sqlite3* database) const {
    // The _v2 close waits for statements still alive elsewhere instead of failing.
    sqlite3_close_v2(database);
}

SaveDatabase::OpenResult SaveDatabase::Open(const std::filesystem::path& file,
                                            std::vector<SaveSchema> schemasOfStores) {
    Close();
    // Path and schemas are kept as members because both runs of TryOpen read them, and later
    // messages name the path.
    path = file;
    schemas = std::move(schemasOfStores);
    OpenResult result;

    const std::filesystem::path folder = file.parent_path();
    std::error_code folderError;
    // A bare file name has an empty parent path and needs no folder.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, folderError);
    }
    if (folderError) {
        result.error = "save database " + path.string() + ": cannot create the folder " +
                       folder.string() + ": " + folderError.message();
        Log::Error(result.error);
        return result;
    }

    Attempt attempt = TryOpen(result.error);
    // TryOpen has closed its handle by now, so this object no longer has the file open when it is
    // renamed.
    if (attempt == Attempt::Broken) {
        Log::Warning(result.error);
        // Saved here because MoveAside and the second TryOpen write their own failures into
        // `error`.
        result.movedBecause = result.error;
        if (!MoveAside(result.movedAside, result.error)) {
            Log::Error(result.error);
            return result;
        }
        Log::Warning("save database " + path.string() + ": the broken file was moved to " +
                     result.movedAside.string() + "; starting with a fresh save");
        // The name is free now, so this attempt creates a new file. If it fails, the result is
        // Failed with `movedAside` still telling where the old save went.
        attempt = TryOpen(result.error);
        if (attempt == Attempt::Opened) {
            result.status = OpenResult::Status::Recreated;
            // A successful TryOpen does not touch the text, which still holds the reason of the
            // first attempt.
            result.error.clear();
            return result;
        }
    }
    if (attempt == Attempt::Opened) {
        result.status = OpenResult::Status::Opened;
        return result;
    }
    Log::Error(result.error);
    return result;
}

void SaveDatabase::Close() {
    handle.reset();
}

// Leaves the handle set only when it returns Opened. Broken makes Open move the file away, so it
// is kept for what the content check finds; the other failures leave the file where it is.
SaveDatabase::Attempt SaveDatabase::TryOpen(std::string& error) {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the code is checked: a failed open usually still yields a handle, which
    // must be closed and which holds the message Describe reads. That is why the reset comes after
    // Describe.
    handle.reset(raw);
    if (code != SQLITE_OK) {
        error = Describe("opening");
        handle.reset();
        return Attempt::Failed;
    }
    // SQLite quietly falls back to read-only when the file cannot be written; the game would
    // then lose every save without noticing.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "save database " + path.string() + ": the file cannot be written";
        handle.reset();
        return Attempt::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Set before the check, so that its reads also wait up to a second for a lock.
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Closing must not checkpoint into a file that may turn out to be broken: it has to reach
    // its new name with the bytes it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Attempt attempt = CheckReadable(error);
    // The check comes first because Configure writes to the file. Configure in turn comes before
    // CreateMissingSchemas, which queries the schema_versions table that Configure creates. A
    // failure in either is Failed, so a file that passed the check is not moved.
    if (attempt == Attempt::Opened && !(Configure(error) && CreateMissingSchemas(error))) {
        attempt = Attempt::Failed;
    }
    if (attempt != Attempt::Opened) {
        handle.reset();
    }
    return attempt;
}

SaveDatabase::Attempt SaveDatabase::CheckReadable(std::string& error) {
    // Every page is read now, without writing, so a damaged file is caught here rather than
    // halfway through a purchase.
    const SaveCheck::Result check = SaveCheck::Run(handle.get(), SCHEMA_VERSIONS_TABLE, schemas);
    if (check.verdict == SaveCheck::Verdict::Sound) {
        return Attempt::Opened;
    }
    error = "save database " + path.string() + ": " + check.reason;
    // A verdict of Failed, for instance on a locked file, must not become Broken, or a good save
    // would be moved aside.
    return check.verdict == SaveCheck::Verdict::Broken ? Attempt::Broken : Attempt::Failed;
}

bool SaveDatabase::CreateMissingSchemas(std::string& error) {
    std::vector<const SaveSchema*> missing;
    for (const SaveSchema& schema : schemas) {
        const std::optional<int> version = SchemaVersion(schema.component);
        if (!version) {
            error = Describe("reading the schema versions");
            return false;
        }
        // Version 0 means no row for the store. SaveCheck has made sure that such a store has no
        // objects in the file, so its definitions meet no leftovers.
        if (*version == 0) {
            missing.push_back(&schema);
        }
    }
    if (missing.empty()) {
        return true;
    }
    Transaction transaction(*this);
    bool created = transaction.IsActive();
    for (const SaveSchema* schema : missing) {
        // After the first failure the remaining stores are skipped and Commit is not called, so no
        // subset of the new stores is committed.
        created = created && Execute(schema->createSql) &&
                  SetSchemaVersion(schema->component, schema->version);
    }
    if (!(created && transaction.Commit())) {
        error = "save database " + path.string() + ": cannot create the tables of a new save";
        return false;
    }
    return true;
}

bool SaveDatabase::Configure(std::string& error) {
    {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(handle.get(), "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
        const Statement journal(raw);
        if (code == SQLITE_OK) {
            code = sqlite3_step(raw);
        }
        if (code != SQLITE_ROW) {
            error = Describe("switching to WAL mode");
            return false;
        }
        // SQLite can keep the old mode without reporting an error, so the answer itself has to be
        // compared.
        if (journal.ColumnText(0) != "wal") {
            error = "save database " + path.string() + ": cannot switch to WAL mode (the folder " +
                    path.parent_path().string() + " may not be writable); journal mode stays " +
                    journal.ColumnText(0);
            return false;
        }
    }
    // Neither setting is stored in the file; both have to be made again for each connection.
    if (sqlite3_exec(handle.get(), "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        error = Describe("setting synchronous=FULL and foreign_keys=ON");
        return false;
    }
    // Leaves an existing table as it is. Without the table, the version query of
    // CreateMissingSchemas would not compile.
    if (sqlite3_exec(handle.get(), std::string(SCHEMA_VERSIONS_TABLE).c_str(), nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        error = Describe("creating the schema_versions table");
        return false;
    }
    // The file is known to be sound now; a clean close may fold the WAL back into it.
    sqlite3_db_config(handle.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Needs the connection closed. The database file is renamed first and its companions after it,
// under the same new name, because SQLite finds a WAL by the name of its database.
bool SaveDatabase::MoveAside(std::filesystem::path& movedTo, std::string& error) const {
    const std::string stamp = ".broken-" + BrokenStamp();
    std::filesystem::path target = WithSuffix(path, stamp);
    // Two breakdowns within one second must not overwrite the first moved file.
    for (int copy = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++copy) {
        target = WithSuffix(path, stamp + "-" + std::to_string(copy));
    }

    std::error_code moveError;
    std::filesystem::rename(path, target, moveError);
    if (moveError) {
        error = "save database " + path.string() +
                ": the file cannot be read and cannot be moved to " + target.string() + ": " +
                moveError.message();
        return false;
    }
    // Set before the companions are moved, so the caller learns where the save is even if one of
    // them fails.
    movedTo = target;
    // A WAL left behind would be replayed into the fresh database, so it goes with its file.
    for (std::string_view companion : {"-wal", "-shm"}) {
        const std::filesystem::path source = WithSuffix(path, companion);
        if (!Exists(source)) {
            continue;
        }
        std::filesystem::rename(source, WithSuffix(target, companion), moveError);
        if (moveError) {
            error = "save database " + path.string() + ": cannot move " + source.string() +
                    " next to " + target.string() + ": " + moveError.message();
            return false;
        }
    }
    return true;
}

bool SaveDatabase::Execute(std::string_view sql) {
    if (!RequireOpen("running SQL")) {
        return false;
    }
    // sqlite3_exec needs a terminating null, which a string_view does not promise. It stops at the
    // first statement that fails; outside a transaction, the statements before it stay in effect.
    const std::string text(sql);
    if (sqlite3_exec(handle.get(), text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("running \"" + text + "\"");
        return false;
    }
    return true;
}

Statement SaveDatabase::Prepare(std::string_view sql) {
    const std::string operation = "preparing \"" + std::string(sql) + "\"";
    if (!RequireOpen(operation)) {
        return {};
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int code =
        sqlite3_prepare_v2(handle.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement statement(raw);
    if (code != SQLITE_OK) {
        LogFailure(operation);
        return {};
    }
    // `tail` points just past the first statement. "SELECT 1; " leaves a blank and is accepted,
    // while "SELECT 1; SELECT 2" leaves " SELECT 2" and is refused.
    const std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
    // SQLite reports success with a null statement for SQL that is empty or holds only a comment.
    if (raw == nullptr || rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        // A second statement would be dropped without a word by SQLite.
        Log::Error("save database " + path.string() + ": " + operation +
                   " failed: a prepared statement holds exactly one SQL statement");
        return {};
    }
    return statement;
}

std::int64_t SaveDatabase::LastInsertRowId() const {
    return IsOpen() ? sqlite3_last_insert_rowid(handle.get()) : 0;
}

bool SaveDatabase::InTransaction() const {
    // SQLite turns autocommit off from BEGIN until the commit or rollback.
    return IsOpen() && sqlite3_get_autocommit(handle.get()) == 0;
}

std::optional<int> SaveDatabase::SchemaVersion(std::string_view component) {
    Statement query = Prepare("SELECT version FROM schema_versions WHERE component = ?1");
    if (!query.BindText(1, component)) {
        return std::nullopt;
    }
    // `component` is the primary key, so there is at most one row and one step settles it. No row
    // means that no version was ever set, which is 0 and not an error.
    switch (query.Step()) {
        case Statement::StepResult::Row:
            return static_cast<int>(query.ColumnInt64(0));
        case Statement::StepResult::Done:
            return 0;
        case Statement::StepResult::Failed:
            break;
    }
    return std::nullopt;
}

bool SaveDatabase::SetSchemaVersion(std::string_view component, int version) {
    // Inserts the first version of a component and overwrites a later one in the same statement;
    // `excluded.version` is the value that was to be inserted.
    Statement update = Prepare(
        "INSERT INTO schema_versions (component, version) VALUES (?1, ?2) "
        "ON CONFLICT (component) DO UPDATE SET version = excluded.version");
    return update.BindText(1, component) && update.BindInt64(2, version) &&
           update.Step() == Statement::StepResult::Done;
}

// Reads the connection's latest error, so it must be called before another call on the handle
// replaces it and before the handle is closed.
std::string SaveDatabase::Describe(std::string_view operation) const {
    sqlite3* database = handle.get();
    return "save database " + path.string() + ": " + std::string(operation) +
           " failed: " + sqlite3_errmsg(database) + " (code " +
           std::to_string(sqlite3_extended_errcode(database)) + ")";
}

void SaveDatabase::LogFailure(std::string_view operation) const {
    Log::Error(Describe(operation));
}

bool SaveDatabase::RequireOpen(std::string_view operation) const {
    if (IsOpen()) {
        return true;
    }
    // The path outlives Close, so a late call still names the file; "(none)" stands for a database
    // that was never opened.
    Log::Error("save database " + (path.empty() ? std::string("(none)") : path.string()) + ": " +
               std::string(operation) + " failed: the database is not open");
    return false;
}

bool SaveDatabase::PrepareSchema(const SaveSchema& schema) {
    const std::optional<int> current = SchemaVersion(schema.component);
    if (!current) {
        return false;
    }
    if (*current == schema.version) {
        return true;
    }
    // With version 3 in the file and 2 in the schema, the store is refused before anything is
    // written.
    if (*current > schema.version) {
        Log::Error("save database " + path.string() + ": " + std::string(schema.holds) +
                   " is at schema version " + std::to_string(*current) +
                   ", newer than this game's " + std::to_string(schema.version) +
                   "; left untouched");
        return false;
    }
    Transaction transaction(*this);
    // The version is recorded in the same transaction as the tables, and the chain stops at the
    // first failure. A version is therefore not committed without its tables.
    return transaction.IsActive() && Execute(schema.createSql) &&
           SetSchemaVersion(schema.component, schema.version) && transaction.Commit();
}

}  // namespace engine
