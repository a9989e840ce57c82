/*
 * Judges an open save against a model of what the game would create. Run first lets SQLite check
 * the file, then Build executes the table definitions in an in-memory database and records which
 * objects each store adds. Compare holds those against the file's own objects, and CheckTypes
 * looks for values of the wrong type. The order matters: a store's columns are queried only after
 * its tables matched. Stored versions decide which stores are examined, and the last step weighs
 * the stores that are present against the missing ones.
 */
#include "engine/storage/SaveCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace engine {
namespace {

using Verdict = SaveCheck::Verdict;
using Result = SaveCheck::Result;

// Table definitions are quoted whole in messages up to this length.
constexpr std::size_t SHOWN_SQL_LENGTH = 160;
// integrity_check stops after this many problems; the first few say enough.
constexpr std::string_view INTEGRITY_CHECK = "PRAGMA integrity_check(8)";

struct DatabaseRelease {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct QueryRelease {
    void operator()(sqlite3_stmt* query) const { sqlite3_finalize(query); }
};

// One row of sqlite_master. For an index or a trigger, `table` is the table it belongs to; for a
// table it is the table's own name, which lets Compare group them.
struct SchemaObject {
    std::string type;
    std::string name;
    std::string table;
    std::string sql;
};
using Objects = std::map<std::string, SchemaObject, std::less<>>;

// NULL reads as an empty string. The byte count is asked after the text, since fetching the text
// may convert the value and change its length.
std::string Column(sqlite3_stmt* query, int column) {
    const unsigned char* text = sqlite3_column_text(query, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(query, column))};
}

// Runs the SQL and hands over each row; SQLITE_DONE when it ran to its end.
int EachRow(sqlite3* database, std::string_view sql,
            const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* raw = nullptr;
    int code =
        sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    // Owned before the code is looked at, so the statement is finalized on both returns.
    std::unique_ptr<sqlite3_stmt, QueryRelease> query(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    // The loop ends on SQLITE_DONE or on an error. Rows handed over before an error have already
    // had their effect on the caller, so the returned code has to be looked at before they are
    // used.
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        row(raw);
    }
    return code;
}

// Extended codes carry the primary one in their low byte: 779 & 0xff is 11, SQLITE_CORRUPT. These
// two codes speak about the file itself; a lock or an I/O error must not condemn a save.
bool IsBrokenFileCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reads the connection's latest error, so it has to be called before anything else runs on that
// connection.
Result Failure(sqlite3* database, std::string_view operation) {
    const int code = sqlite3_extended_errcode(database);
    return {IsBrokenFileCode(code) ? Verdict::Broken : Verdict::Failed,
            std::string(operation) + " failed: " + sqlite3_errmsg(database) + " (code " +
                std::to_string(code) + ")"};
}

Result Broken(std::string reason) {
    return {Verdict::Broken, std::move(reason)};
}

std::string Shown(std::string sql) {
    // A definition of 161 characters keeps its first 157 and gains three dots, 160 in all.
    if (sql.size() > SHOWN_SQL_LENGTH) {
        sql = sql.substr(0, SHOWN_SQL_LENGTH - 3) + "...";
    }
    return sql;
}

// Every object with a definition (tables, indexes, triggers, views) by name.
int ReadObjects(sqlite3* database, Objects& objects) {
    // `sql NOT NULL` leaves out the indexes SQLite makes by itself for PRIMARY KEY and UNIQUE,
    // which have no definition to compare.
    return EachRow(
        database, "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql NOT NULL",
        [&objects](sqlite3_stmt* row) {
            SchemaObject object{Column(row, 0), Column(row, 1), Column(row, 2), Column(row, 3)};
            objects.emplace(object.name, std::move(object));
        });
}

// What the game's definitions make, store by store, in a database of their own in memory.
struct Expected {
    Objects versions;
    // Entry i belongs to schemas[i]; Run indexes both with the same number.
    std::vector<Objects> stores;
    // Stays open after Build, because CheckTypes asks it for the declared columns.
    std::unique_ptr<sqlite3, DatabaseRelease> scratch;
};

bool Build(std::string_view versionsSql, const std::vector<SaveSchema>& schemas,
           Expected& expected) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(":memory:", &raw);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // checked.
    expected.scratch.reset(raw);
    if (opened != SQLITE_OK) {
        return false;
    }
    Objects seen;
    auto add = [&](std::string_view sql, Objects& into) {
        if (sqlite3_exec(raw, std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        Objects now;
        if (ReadObjects(raw, now) != SQLITE_DONE) {
            return false;
        }
        for (auto& [name, object] : now) {
            // Each read returns the objects of earlier definitions too. If the versions table V
            // exists and the first store makes A and B, the read finds V, A and B, and only A and
            // B are credited to that store.
            if (!seen.contains(name)) {
                into.emplace(name, object);
            }
        }
        seen = std::move(now);
        return true;
    };
    if (!add(versionsSql, expected.versions)) {
        return false;
    }
    for (const SaveSchema& schema : schemas) {
        if (!add(schema.createSql, expected.stores.emplace_back())) {
            return false;
        }
    }
    return true;
}

// The stored objects must be the expected ones, and no other may hang on their tables.
std::optional<std::string> Compare(const Objects& expected, const Objects& actual,
                                   std::string_view holds) {
    // The tables the expected objects belong to. Objects on other tables are left to the
    // comparison of their own store.
    std::set<std::string, std::less<>> tables;
    for (const auto& [name, object] : expected) {
        tables.insert(object.table);
        const auto found = actual.find(name);
        if (found == actual.end()) {
            return "the " + object.type + " " + name + " of " + std::string(holds) + " is missing";
        }
        // Definitions are compared as text, so a column with another type, a lost CHECK or even
        // different spacing counts as foreign.
        if (found->second.type != object.type || found->second.sql != object.sql) {
            return "the " + object.type + " " + name + " of " + std::string(holds) +
                   " is not the game's: " + Shown(found->second.sql);
        }
    }
    // The reverse direction: an extra trigger or unique index on an expected table could alter or
    // refuse the store's writes.
    for (const auto& [name, object] : actual) {
        if (tables.contains(object.table) && !expected.contains(name)) {
            return "the " + object.type + " " + name + " on the table " + object.table + " of " +
                   std::string(holds) + " is not the game's: " + Shown(object.sql);
        }
    }
    return std::nullopt;
}

// What a column of each declared type may hold ("integer" for a REAL: SQLite keeps whole
// numbers of a REAL column as they were bound when they fit).
std::string AllowedTypes(std::string declared, bool notNull) {
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string allowed;
    if (declared == "INTEGER") {
        allowed = "'integer'";
    } else if (declared == "REAL") {
        allowed = "'real', 'integer'";
    } else if (declared == "TEXT") {
        allowed = "'text'";
    } else {
        return {};
    }
    return notNull ? allowed : allowed + ", 'null'";
}

std::string Meaning(const std::string& declared) {
    if (declared == "INTEGER") {
        return "a whole number";
    }
    return declared == "REAL" ? "a number" : "a text";
}

// The first value of a wrong type in the store's tables, named by table, column and row key.
std::optional<std::string> CheckTypes(sqlite3* database, const Expected& expected,
                                      const Objects& store, std::string_view holds,
                                      Result& failure) {
    // No value comes back both when nothing wrong was found and when a query failed. Only
    // `failure` tells the two apart, so the caller must look at it first.
    for (const auto& entry : store) {
        // Named, not bound: the lambdas below capture it.
        const std::string& name = entry.first;
        if (entry.second.type != "table") {
            continue;
        }
        struct Declared {
            std::string column;
            std::string type;
            bool notNull;
        };
        std::vector<Declared> columns;
        // The columns are read from the scratch database, whose definitions Compare has already
        // matched with the file's. Fields 1, 2 and 3 of table_info are the name, the declared type
        // and the NOT NULL flag.
        EachRow(expected.scratch.get(), "PRAGMA table_info(\"" + name + "\")",
                [&columns](sqlite3_stmt* row) {
                    columns.push_back(
                        {Column(row, 1), Column(row, 2), sqlite3_column_int(row, 3) != 0});
                });
        for (const Declared& column : columns) {
            const std::string allowed = AllowedTypes(column.type, column.notNull);
            if (allowed.empty()) {
                continue;
            }
            std::optional<std::string> wrong;
            // quote() writes a value as an SQL literal, so the message shows the text 'abc' in
            // quotes and a null as NULL. The first declared column stands for the row, and one
            // wrong value is enough to reject the save.
            const std::string sql = "SELECT quote(\"" + columns.front().column + "\"), quote(\"" +
                                    column.column + "\"), typeof(\"" + column.column +
                                    "\") FROM \"" + name + "\" WHERE typeof(\"" + column.column +
                                    "\") NOT IN (" + allowed + ") LIMIT 1";
            const int code = EachRow(database, sql, [&](sqlite3_stmt* row) {
                wrong = name + "." + column.column + " of the row " + Column(row, 0) + " of " +
                        std::string(holds) + " holds " + Column(row, 1) + " (" + Column(row, 2) +
                        "), not " + Meaning(column.type);
            });
            if (code != SQLITE_DONE) {
                failure = Failure(database, "checking the values of " + name);
                return std::nullopt;
            }
            if (wrong) {
                return wrong;
            }
        }
    }
    return std::nullopt;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    }
    return text;
}

// LIMIT 1 stops at the first row of a table, and the first table with a row ends the search.
bool HoldsRows(sqlite3* database, const Objects& store) {
    for (const auto& [name, object] : store) {
        bool any = false;
        if (object.type == "table") {
            EachRow(database, "SELECT 1 FROM \"" + name + "\" LIMIT 1",
                    [&any](sqlite3_stmt*) { any = true; });
        }
        if (any) {
            return true;
        }
    }
    return false;
}

}  // namespace

SaveCheck::Result SaveCheck::Run(sqlite3* database, std::string_view versionsSql,
                                 const std::vector<SaveSchema>& schemas) {
    std::vector<std::string> problems;
    // A sound file yields the single row "ok". A file that is no database fails the query itself,
    // and Failure sorts it by its code.
    int code = EachRow(database, INTEGRITY_CHECK,
                       [&problems](sqlite3_stmt* row) { problems.push_back(Column(row, 0)); });
    if (code != SQLITE_DONE) {
        return Failure(database, "reading");
    }
    if (problems != std::vector<std::string>{"ok"}) {
        std::string joined;
        for (const std::string& problem : problems) {
            joined += (joined.empty() ? "" : "; ") + problem;
        }
        return Broken("the file is damaged: " + joined);
    }

    Expected expected;
    if (!Build(versionsSql, schemas, expected)) {
        // Failed rather than Broken, because a mistake in the game's definitions says nothing
        // about the player's file.
        return {Verdict::Failed, "the game's own table definitions do not compile"};
    }
    Objects actual;
    if (ReadObjects(database, actual) != SQLITE_DONE) {
        return Failure(database, "reading the table definitions");
    }
    std::map<std::string, std::int64_t, std::less<>> versions;
    // A file without the versions table, such as a new one, leaves `versions` empty, so the loop
    // below finds no version for any store.
    if (!expected.versions.empty() && actual.contains(expected.versions.begin()->first)) {
        // The table's layout is confirmed before the query below names its columns.
        if (std::optional<std::string> foreign = Compare(expected.versions, actual, "the save")) {
            return Broken(*foreign);
        }
        bool typed = true;
        code = EachRow(database,
                       "SELECT component, version, typeof(version) = 'integer' FROM "
                       "schema_versions",
                       [&](sqlite3_stmt* row) {
                           // Read as an integer, a text such as 'abc' would become 0, so the
                           // stored type is asked for along with the value.
                           typed = typed && sqlite3_column_int(row, 2) != 0;
                           versions.emplace(Column(row, 0), sqlite3_column_int64(row, 1));
                       });
        if (code != SQLITE_DONE) {
            return Failure(database, "reading the schema versions");
        }
        if (!typed) {
            return Broken("a schema version is not a whole number");
        }
    }

    std::vector<std::size_t> present;
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        const SaveSchema& schema = schemas[i];
        const Objects& store = expected.stores[i];
        const auto version = versions.find(schema.component);
        // A store without a version must have none of its objects in the file. It then counts as
        // missing, unless its schema allows it to be absent.
        if (version == versions.end()) {
            for (const auto& [name, object] : store) {
                if (actual.contains(name)) {
                    return Broken("the " + object.type + " " + name +
                                  " is there but no version of " + std::string(schema.holds) +
                                  " is: the game did not make it");
                }
            }
            if (!schema.mayBeAbsent) {
                missing.push_back(i);
            }
            continue;
        }
        // Older layouts are the store's to bring up to date, newer ones a later game's.
        if (version->second != schema.version) {
            continue;
        }
        if (std::optional<std::string> foreign = Compare(store, actual, schema.holds)) {
            return Broken(*foreign);
        }
        Result failure;
        std::optional<std::string> wrong =
            CheckTypes(database, expected, store, schema.holds, failure);
        // Looked at before `wrong`, since a failed query leaves that empty as if the values were
        // fine.
        if (failure.verdict != Verdict::Sound) {
            return failure;
        }
        if (wrong) {
            return Broken(*wrong);
        }
        present.push_back(i);
    }
    if (missing.empty()) {
        return {};
    }
    std::vector<std::string_view> holding;
    for (std::size_t kept : present) {
        // Only rows count as something held. A new file has no present stores, so nothing is held
        // and the result is sound; the same goes for tables that exist but are empty.
        if (HoldsRows(database, expected.stores[kept])) {
            holding.push_back(schemas[kept].holds);
        }
    }
    if (!holding.empty()) {
        std::vector<std::string_view> lost;
        for (std::size_t gone : missing) {
            lost.push_back(schemas[gone].holds);
        }
        // With rows in store A and both B and C missing, this reads "it holds A but not B and C".
        return Broken("it holds " + Listed(holding) + " but not " + Listed(lost) +
                      ": part of the save was lost");
    }
    return {};
}

}  // namespace engine
