#include "engine/storage/Transaction.h"

#include "engine/log/Log.h"
#include "engine/storage/SaveDatabase.h"

namespace engine {

Transaction::Transaction(SaveDatabase& database) : database(database) {
    if (database.InTransaction()) {
        Log::Error("save database " + database.Path().string() +
                   ": a transaction was started while another one is open; transactions do not "
                   "nest, so this one does nothing and its commit fails");
        return;
    }
    // IMMEDIATE takes the write lock now, so a second process makes us wait here (busy
    // timeout) instead of failing halfway through the writes.
    active = database.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    Rollback();
}

bool Transaction::Commit() {
    if (!active) {
        return false;
    }
    if (database.Execute("COMMIT")) {
        active = false;
        return true;
    }
    Rollback();
    return false;
}

void Transaction::Rollback() {
    if (!active) {
        return;
    }
    active = false;
    // SQLite ends the transaction by itself after some errors (a full disk); a second
    // rollback would only add a misleading error to the log.
    if (database.InTransaction()) {
        database.Execute("ROLLBACK");
    }
}

}  // namespace engine
