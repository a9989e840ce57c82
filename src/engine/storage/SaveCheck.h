#pragma once

#include <string>
#include <vector>

#include "engine/storage/SaveSchema.h"

struct sqlite3;

namespace engine {

// Whether an opened save file is one the game can go on with. SQLite's own integrity check
// must pass (the cheaper quick check misses a file cut short by a byte: an index row gone).
// Every table of the given stores must be exactly what the game creates, since a table of
// the right name with other columns makes every write of the store fail, run after run; the
// values in them must be of their column's type ('abc' as a balance passes its CHECK and
// would read as 0); and no store may be missing while another holds rows, or progress lost
// with its tables would be earned, and paid, a second time.
class SaveCheck {
  public:
    enum class Verdict {
        Sound,
        // The file is not a save the game can use; it should be kept aside.
        Broken,
        // The file could not be read now (locked, I/O), which says nothing about the save.
        Failed,
    };
    struct Result {
        Verdict verdict = Verdict::Sound;
        // Why, when not sound.
        std::string reason;
    };

    // `versionsSql` creates the table of schema versions every save has.
    static Result Run(sqlite3* database, std::string_view versionsSql,
                      const std::vector<SaveSchema>& schemas);
};

}  // namespace engine
