#pragma once

#include <string>

namespace platform {

class Progression;

// A number that counts upwards during a run of a level (its run value) and keeps the best run
// ever saved (its record). Records persist; run values live only in memory.
class Score {
  public:
    explicit Score(std::string id);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    const std::string& id() const { return id_; }

    double GetTempScore() const { return temp_; }
    void SetTempScore(double value) { temp_ = value; }
    void Inc(double amount) { temp_ += amount; }

    // The best value saved so far; 0 before the first.
    double GetRecord() const { return record_; }

    // Ends the run value: with save, a better value becomes the record (which may open record
    // gates and complete their missions); the run value goes back to 0 either way. Saving needs
    // the score to be in a store; false when it failed, and then nothing changed.
    bool Reset(bool save);

  private:
    friend class Progression;

    std::string id_;
    double temp_ = 0.0;
    double record_ = 0.0;
    Progression* store_ = nullptr;
};

}  // namespace platform
