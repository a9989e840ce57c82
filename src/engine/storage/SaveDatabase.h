#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveSchema.h"
#include "engine/storage/Statement.h"

struct sqlite3;

namespace engine {

// The one SQLite file that keeps the player's preferences, goods, progress and reminders.
// Opened in WAL mode with synchronous=FULL so that a committed transaction survives a crash or a
// power cut, with foreign keys on and a busy timeout. Every SQLite error is logged with the file
// and the operation and comes back as a failed result; nothing here throws.
//
// Each store keeps its own tables and migrates them through its own schema version
// (`SchemaVersion`/`SetSchemaVersion`, keyed by the store's name). Opened with the schemas of
// every store, the file is checked against them first (see SaveCheck), and the stores a new
// save lacks are created together, in one transaction, so a save never holds some of them.
class SaveDatabase {
  public:
    struct OpenResult {
        enum class Status {
            Opened,
            // The old file could not be read as a database, or is not a save of the game: it was
            // moved aside to `movedAside` and a fresh, empty database was created in its place.
            // The player should be told.
            Recreated,
            Failed,
        };

        Status status = Status::Failed;
        // Where an unreadable save was moved; also set when the move worked but the fresh
        // database could not be created afterwards.
        std::filesystem::path movedAside;
        // What was wrong with the file that was moved aside.
        std::string movedBecause;
        // Why opening failed, naming the file.
        std::string error;

        bool Ok() const { return status != Status::Failed; }
    };

    SaveDatabase() = default;
    ~SaveDatabase() = default;
    // Statements and transactions refer to their database, so it stays where it was opened.
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Creates the folders leading to `file` as needed. A database that is already open is closed
    // first. The file must fit the stores' schemas.
    OpenResult Open(const std::filesystem::path& file, std::vector<SaveSchema> schemas = {});
    void Close();
    bool IsOpen() const { return handle != nullptr; }
    const std::filesystem::path& Path() const { return path; }

    // Runs SQL that binds no values (table definitions, fixed statements); several statements
    // separated by ';' are allowed.
    bool Execute(std::string_view sql);
    // An invalid statement when the SQL does not compile or the database is closed (logged).
    Statement Prepare(std::string_view sql);
    // The row id of the last row inserted through this connection.
    std::int64_t LastInsertRowId() const;
    // True while a transaction is open on this connection.
    bool InTransaction() const;

    // 0 for a component that never set a version; no value when the database cannot answer.
    std::optional<int> SchemaVersion(std::string_view component);
    bool SetSchemaVersion(std::string_view component, int version);
    // Makes a store's tables current: creates them (one transaction) when the store has no
    // version yet, accepts them at its version, and refuses (logged) a version from a newer
    // game, whose layout this game could damage.
    bool PrepareSchema(const SaveSchema& schema);

  private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    enum class Attempt { Opened, Broken, Failed };

    Attempt TryOpen(std::string& error);
    Attempt CheckReadable(std::string& error);
    bool Configure(std::string& error);
    bool CreateMissingSchemas(std::string& error);
    bool MoveAside(std::filesystem::path& movedTo, std::string& error) const;
    std::string Describe(std::string_view operation) const;
    void LogFailure(std::string_view operation) const;
    bool RequireOpen(std::string_view operation) const;

    std::unique_ptr<sqlite3, Closer> handle;
    std::filesystem::path path;
    std::vector<SaveSchema> schemas;
};

}  // namespace engine
