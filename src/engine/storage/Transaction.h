#pragma once

namespace engine {

class SaveDatabase;

// Groups writes to the save database so that they land together or not at all: a purchase
// takes the price and gives the goods in one transaction. Leaving the scope without `Commit`
// (an early return, a failed step) rolls everything back.
//
// Transactions do not nest: starting one while another is open on the same database is logged
// as an error and gives an inactive transaction whose `Commit` fails, leaving the open one alone.
class Transaction {
  public:
    explicit Transaction(SaveDatabase& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not begin, or has been committed or rolled back.
    bool IsActive() const { return active; }
    // Rolls back and returns false when the commit fails.
    bool Commit();
    void Rollback();

  private:
    SaveDatabase& database;
    bool active = false;
};

}  // namespace engine
