#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// One prepared SQL statement of the save database. Values always travel through bindings, never
// through the SQL text, so a key or a name with quotes in it can never change what a query does.
// Parameters are numbered from 1 (as `?1`, `?2` in the SQL), result columns from 0.
// Every failure is logged with the database file and the SQL; a statement that failed to prepare
// is invalid and fails every call quietly, since its preparation was already reported.
class Statement {
  public:
    enum class StepResult { Row, Done, Failed };

    Statement() = default;
    ~Statement() = default;
    Statement(Statement&& other) noexcept = default;
    Statement& operator=(Statement&& other) noexcept = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return handle != nullptr; }

    bool BindInt64(int index, std::int64_t value);
    bool BindDouble(int index, double value);
    bool BindText(int index, std::string_view value);
    bool BindNull(int index);

    // Row: the columns of the next row can be read. Done: the statement ran to its end.
    StepResult Step();

    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    bool ColumnIsNull(int column) const;

    // Makes the statement ready to run again, with every binding cleared.
    void Reset();

  private:
    friend class SaveDatabase;

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    explicit Statement(sqlite3_stmt* prepared);

    bool CheckBind(int index, int code);

    std::unique_ptr<sqlite3_stmt, Finalizer> handle;
};

}  // namespace engine
