#include "level/GameUI.h"

namespace gillwick {

GameUI::~GameUI() = default;

}  // namespace gillwick
