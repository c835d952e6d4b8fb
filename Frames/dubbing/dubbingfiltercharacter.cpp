/*
 * Hides items that carry no subtitle line and, once a name is set, lines whose character differs,
 * case included.
 */
#include "Frames/dubbing/dubbingfiltercharacter.h"

#include "table/subtitlemodelitem.h"

bool DubbingFilterCharacter::isFilteredOut(const QStandardItem* item) const
{
    const auto* lineItem = dynamic_cast<const SubtitleModelItem*>(item);
    if (!lineItem || !lineItem->dialogPointer())
        return true;
    return !characterName.isEmpty() && lineItem->dialogPointer()->character != characterName;
}
