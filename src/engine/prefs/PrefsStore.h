#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/SaveSchema.h"

namespace engine {

class SaveDatabase;

// The player's preferences: text keys holding an int, a float or a text. Values are read back
// at once; writes wait in memory until `Save`, which stores all of them in one transaction of
// the save database. A key that was never written (or is read as another type than it holds)
// reads 0, 0.0f or "".
//
// A store without a usable database keeps working in memory for the rest of the run, and says
// so once in the log. The database must outlive the store.
class PrefsStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // The preferences' table in the save.
    static const SaveSchema SCHEMA;

    // Loads every stored preference from `database`; null or closed means memory only.
    explicit PrefsStore(SaveDatabase* database = nullptr);
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True when every change since the last save is on disk. On failure the changes stay
    // pending and go with the next save; a memory-only store always answers false.
    bool Save();
    bool IsPersistent() const { return database != nullptr; }

  private:
    bool PrepareTable();
    bool Load();
    bool WriteChanges();
    void Set(std::string_view key, Value value);
    template <typename T>
    T Get(std::string_view key) const;

    SaveDatabase* database = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last save; a key missing from `values` is deleted.
    std::set<std::string, std::less<>> changedKeys;
    // DeleteAll since the last save: the stored table is emptied before the changes go in.
    bool clearStored = false;
};

}  // namespace engine
