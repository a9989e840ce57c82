/*
 * Copies the term of the character's own description label to the card, if both labels exist.
 */
#include "ui/FishInfo.h"

#include "economy/CharacterItem.h"
#include "ui/Localize.h"

namespace gillwick {

FishInfo::~FishInfo() = default;

void FishInfo::SetText(const CharacterItem& character) {
    if (description && character.description) {
        description->SetTerm(character.description->term());
    }
}

}  // namespace gillwick
