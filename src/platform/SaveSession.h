#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class SaveDatabase;
class Statement;
}  // namespace engine

namespace platform {

// The save database as the stores share it, and the change of the save that is running now.
// A change groups the SQL writes of the stores, the matching updates of their memory and the
// events that report them. When it commits, the events go out in the order they were noted;
// when anything in it fails, the transaction rolls back, every memory update is undone and the
// events are dropped, so what the game sees always matches what is on disk.
//
// A change started while another one runs joins it, so a purchase that opens a gate, or a level
// end that completes missions and pays their stars, lands whole or not at all. No listener runs
// inside a change: the events wait for the commit.
//
// Without a database the stores keep working in memory for the rest of the run.
class SaveSession {
  public:
    // The session of the running game.
    static SaveSession& Current();

    // The database must stay open until it is replaced or detached with nullptr.
    void Attach(engine::SaveDatabase* database);
    engine::SaveDatabase* database() const { return database_; }

    // Runs work as one change; true when it was committed. work returns false to give up,
    // which also fails the outer change it joined.
    bool Run(const std::function<bool()>& work);
    bool InChange() const { return depth_ > 0; }

    // Inside Run: how to put memory back if the change fails (undone last first), and what to
    // announce once the change is on disk. Outside a change a notice runs at once.
    void OnRollback(std::function<void()> undo);
    void AfterCommit(std::function<void()> notice);

    // Runs one SQL statement that writes, with its values bound by bind (never spliced into the
    // SQL). True when it ran to its end, or when there is no database to write to.
    bool Write(std::string_view sql, const std::function<bool(engine::Statement&)>& bind);

  private:
    engine::SaveDatabase* database_ = nullptr;
    int depth_ = 0;
    bool failed_ = false;
    std::vector<std::function<void()>> undos_;
    std::vector<std::function<void()>> notices_;
};

}  // namespace platform
