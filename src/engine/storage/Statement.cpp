/*
 * Wraps one prepared SQLite statement: values are bound, `Step` runs it, the column readers take
 * the current row, and `Reset` prepares it for another run. Each of these checks `IsValid` first,
 * so an empty statement yields a failure, a zero or an empty result without reaching SQLite.
 * Binding and stepping errors pass through one logging helper, which finds the connection from the
 * statement itself.
 */
#include "engine/storage/Statement.h"

#include <sqlite3.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

void LogStatementError(sqlite3_stmt* statement, std::string_view operation) {
    sqlite3* database = sqlite3_db_handle(statement);
    const char* file = sqlite3_db_filename(database, "main");
    std::string text = "save database ";
    text += file != nullptr ? file : "(unnamed)";
    text += ": ";
    text += operation;
    text += " of \"";
    text += sqlite3_sql(statement);
    text += "\" failed: ";
    text += sqlite3_errmsg(database);
    text += " (code " + std::to_string(sqlite3_extended_errcode(database)) + ")";
    Log::Error(text);
}

}  // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3_stmt* prepared) : handle(prepared) {}

bool Statement::CheckBind(int index, int code) {
    if (code == SQLITE_OK) {
        return true;
    }
    LogStatementError(handle.get(), "binding parameter " + std::to_string(index));
    return false;
}

bool Statement::BindInt64(int index, std::int64_t value) {
    return IsValid() && CheckBind(index, sqlite3_bind_int64(handle.get(), index, value));
}

bool Statement::BindDouble(int index, double value) {
    return IsValid() && CheckBind(index, sqlite3_bind_double(handle.get(), index, value));
}

// A view whose data pointer is null binds SQL NULL, while an empty view with a real pointer binds
// empty text.
bool Statement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's view may die right after.
    return IsValid() &&
           CheckBind(index, sqlite3_bind_text64(handle.get(), index, value.data(), value.size(),
                                                SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool Statement::BindNull(int index) {
    return IsValid() && CheckBind(index, sqlite3_bind_null(handle.get(), index));
}

Statement::StepResult Statement::Step() {
    if (!IsValid()) {
        return StepResult::Failed;
    }
    switch (sqlite3_step(handle.get())) {
        case SQLITE_ROW:
            return StepResult::Row;
        case SQLITE_DONE:
            return StepResult::Done;
        // A locked database (SQLITE_BUSY) ends up here too; `Step` does not retry.
        default:
            LogStatementError(handle.get(), "running");
            return StepResult::Failed;
    }
}

std::int64_t Statement::ColumnInt64(int column) const {
    return IsValid() ? sqlite3_column_int64(handle.get(), column) : 0;
}

double Statement::ColumnDouble(int column) const {
    return IsValid() ? sqlite3_column_double(handle.get(), column) : 0.0;
}

std::string Statement::ColumnText(int column) const {
    if (!IsValid()) {
        return {};
    }
    // The text pointer must be fetched before the byte count, as SQLite documents.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle.get(), column));
    const int size = sqlite3_column_bytes(handle.get(), column);
    // The string is built from the byte count, so text with a zero byte inside is kept whole. SQL
    // NULL reads as an empty string; `ColumnIsNull` tells the two apart.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::ColumnIsNull(int column) const {
    return !IsValid() || sqlite3_column_type(handle.get(), column) == SQLITE_NULL;
}

void Statement::Reset() {
    if (!IsValid()) {
        return;
    }
    // The code sqlite3_reset returns repeats the last step's failure, which Step already logged.
    sqlite3_reset(handle.get());
    // sqlite3_reset keeps the bound values, so without this call a parameter left unbound in the
    // next run would reuse the old one.
    sqlite3_clear_bindings(handle.get());
}

}  // namespace engine
