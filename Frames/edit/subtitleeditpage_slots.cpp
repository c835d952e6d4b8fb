// The page's slots whose features come with later work: until then they do nothing, so the main
// window's wiring and the binding of the form's widgets by name are complete already.

#include "Frames/edit/subtitleeditpage.h"

#include <QListWidgetItem>
#include <QModelIndex>
#include <QPoint>

