/*
 * Runs nested pieces of work as one database transaction with queued undo and notice callbacks.
 * The outermost Run owns the transaction, depth_ counts the calls joined to it, and failed_
 * carries an inner failure out to it. Both queues are emptied before any callback runs, so a
 * callback can start a fresh change.
 */
#include "platform/SaveSession.h"

#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/Statement.h"
#include "engine/storage/Transaction.h"

namespace platform {

SaveSession& SaveSession::Current() {
    return engine::Runtime::Current().Service<SaveSession>();
}

void SaveSession::Attach(engine::SaveDatabase* database) {
    if (depth_ > 0) {
        engine::Log::Error("the save database cannot be changed while a change of the save runs");
        return;
    }
    database_ = database != nullptr && database->IsOpen() ? database : nullptr;
}

bool SaveSession::Run(const std::function<bool()>& work) {
    if (depth_ > 0) {
        ++depth_;
        const bool ok = work();
        --depth_;
        // The failure sticks: even if the outer work ignores this result and returns true, the
        // outermost Run rolls back.
        failed_ = failed_ || !ok;
        return ok;
    }

    std::optional<engine::Transaction> transaction;
    if (database_ != nullptr) {
        transaction.emplace(*database_);
        if (!transaction->IsActive()) {
            return false;
        }
    }
    depth_ = 1;
    failed_ = false;
    bool ok = work();
    depth_ = 0;
    ok = ok && !failed_;
    // A failed commit takes the same undo path as failed work.
    if (ok && transaction) {
        ok = transaction->Commit();
    }

    std::vector<std::function<void()>> undos = std::exchange(undos_, {});
    std::vector<std::function<void()>> notices = std::exchange(notices_, {});
    failed_ = false;
    if (!ok) {
        if (transaction) {
            transaction->Rollback();
        }
        // Reverse order matters when a value changed twice: after 1 to 2 to 3, the undos restore 2
        // and then 1.
        for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo) {
            (*undo)();
        }
        return false;
    }
    for (const auto& notice : notices) {
        notice();
    }
    return true;
}

void SaveSession::OnRollback(std::function<void()> undo) {
    // Outside a change there is nothing to roll back, so the undo is dropped.
    if (depth_ > 0) {
        undos_.push_back(std::move(undo));
    }
}

void SaveSession::AfterCommit(std::function<void()> notice) {
    if (depth_ > 0) {
        notices_.push_back(std::move(notice));
    } else {
        notice();
    }
}

bool SaveSession::Write(std::string_view sql, const std::function<bool(engine::Statement&)>& bind) {
    if (database_ == nullptr) {
        return true;
    }
    engine::Statement statement = database_->Prepare(sql);
    return statement.IsValid() && bind(statement) &&
           statement.Step() == engine::Statement::StepResult::Done;
}

}  // namespace platform
