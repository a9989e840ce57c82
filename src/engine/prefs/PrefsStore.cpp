/*
 * Keeps preferences in a map in memory and carries changes over to a database table. The
 * constructor prepares the table and loads its rows; from then on getters, setters and deletes
 * work on the map alone, and changes are noted in changedKeys and clearStored. Save replays those
 * notes in one transaction, taking each key's current value from the map, so many writes to one
 * key cost a single statement. The notes are cleared only after a successful commit.
 */
#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Transaction.h"

namespace engine {
namespace {

// The value column has no declared type, so each value keeps the SQLite type it was bound with;
// `kind` says which getter it belongs to.
constexpr std::string_view CREATE_TABLE =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), "
    "value NOT NULL)";

// Joins several lambdas into one callable, so that std::visit picks the one matching the type a
// value holds.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelt out for compilers that do not deduce it from the aggregate yet (clang before 17).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// A hand-edited or damaged row gives no value rather than a wrong one.
std::optional<PrefsStore::Value> ReadValue(const Statement& row) {
    const std::string kind = row.ColumnText(1);
    if (kind == "float") {
        return static_cast<float>(row.ColumnDouble(2));
    }
    if (kind == "string") {
        return row.ColumnText(2);
    }
    // Read as 64 bits so that a number too large for int is noticed: 3000000000 fails the range
    // check instead of being cut down. An unknown kind also ends in nullopt.
    const std::int64_t number = row.ColumnInt64(2);
    if (kind == "int" && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    return std::nullopt;
}

}  // namespace

const SaveSchema PrefsStore::SCHEMA{"prefs", 1, CREATE_TABLE, "the preferences"};

// A closed database is treated as null, so one null test later covers both.
PrefsStore::PrefsStore(SaveDatabase* database)
    : database(database != nullptr && database->IsOpen() ? database : nullptr) {
    // Load needs the table, so it runs only after PrepareTable succeeds. If reading stops halfway,
    // the rows already read are dropped too, and the store goes on empty and without a database
    // rather than with part of the preferences.
    if (this->database != nullptr && !(PrepareTable() && Load())) {
        values.clear();
        this->database = nullptr;
    }
    if (this->database == nullptr) {
        Log::Warning(
            "preferences are kept in memory only: there is no usable save database, so changes "
            "are lost when the game quits");
    }
}

bool PrefsStore::PrepareTable() {
    return database->PrepareSchema(SCHEMA);
}

bool PrefsStore::Load() {
    Statement rows = database->Prepare("SELECT key, kind, value FROM prefs");
    for (;;) {
        switch (rows.Step()) {
            case Statement::StepResult::Done:
                return true;
            case Statement::StepResult::Failed:
                return false;
            case Statement::StepResult::Row:
                // Leaves only the switch; the row is handled below and the loop goes on.
                break;
        }
        std::string key = rows.ColumnText(0);
        // Loading notes nothing in changedKeys, so a rejected row stays in the table until its key
        // is set again or a DeleteAll is saved.
        if (std::optional<Value> value = ReadValue(rows)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("save database " + database->Path().string() + ": preference \"" + key +
                         "\" holds " + rows.ColumnText(1) + " value " + rows.ColumnText(2) +
                         ", which is not a valid int, float or string; it reads as never written");
        }
    }
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int PrefsStore::GetInt(std::string_view key) const {
    return Get<int>(key);
}
float PrefsStore::GetFloat(std::string_view key) const {
    return Get<float>(key);
}
std::string PrefsStore::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values.contains(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    // A key that is not in the map leaves no note, so deleting it causes no write.
    if (found == values.end()) {
        return;
    }
    values.erase(found);
    // A noted key that is absent from the map is how WriteChanges recognises a deletion.
    changedKeys.emplace(key);
}

void PrefsStore::DeleteAll() {
    values.clear();
    // Earlier notes are pointless once the table is to be emptied. Keys set after this are noted
    // anew and written after that DELETE.
    changedKeys.clear();
    clearStored = true;
}

bool PrefsStore::Save() {
    if (database == nullptr) {
        return false;
    }
    if (changedKeys.empty() && !clearStored) {
        return true;
    }
    if (!WriteChanges()) {
        Log::Error("save database " + database->Path().string() +
                   ": the preferences could not be saved; they are kept and saved again next time");
        return false;
    }
    changedKeys.clear();
    clearStored = false;
    return true;
}

bool PrefsStore::WriteChanges() {
    Transaction transaction(*database);
    if (!transaction.IsActive() || (clearStored && !database->Execute("DELETE FROM prefs"))) {
        return false;
    }
    // The key is the primary key, so a second insert would conflict; the update then overwrites
    // the row, with excluded naming the values that were to be inserted.
    Statement upsert = database->Prepare(
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement remove = database->Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const std::string& key : changedKeys) {
        const auto found = values.find(key);
        // The removal takes only the key; the upsert also needs kind and value, bound below.
        Statement& statement = found == values.end() ? remove : upsert;
        bool bound = statement.BindText(1, key);
        if (found != values.end()) {
            bound = bound &&
                    std::visit(
                        Overloaded{
                            [&](int value) {
                                return upsert.BindText(2, "int") && upsert.BindInt64(3, value);
                            },
                            [&](float value) {
                                return upsert.BindText(2, "float") && upsert.BindDouble(3, value);
                            },
                            [&](const std::string& value) {
                                return upsert.BindText(2, "string") && upsert.BindText(3, value);
                            },
                        },
                        found->second);
        }
        // The first failure returns before Commit, and Save then keeps its notes for another try.
        if (!bound || statement.Step() != Statement::StepResult::Done) {
            return false;
        }
        // SQLite needs a statement reset before it can be bound and run for the next key.
        statement.Reset();
    }
    return transaction.Commit();
}

void PrefsStore::Set(std::string_view key, Value value) {
    // Replaces the type along with the value: a key holding an int becomes a float once SetFloat
    // is called on it.
    values.insert_or_assign(std::string(key), std::move(value));
    changedKeys.emplace(key);
}

template <typename T>
T PrefsStore::Get(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return T{};
    }
    // get_if gives null when the key holds another type, so GetInt on the text "5" yields 0 and
    // converts nothing.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : T{};
}

}  // namespace engine
