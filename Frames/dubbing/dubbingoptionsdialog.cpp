#include "Frames/dubbing/dubbingoptionsdialog.h"

#include "Frames/dubbing/dubbingitemwidget.h"

DubbingOptionsDialog::DubbingOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , m_itemWidget(new DubbingItemWidget(this))
{
    setWindowTitle(tr("Dub options"));
}

void DubbingOptionsDialog::setModel(SubtitleModelBase*, int dubMode)
{
    m_page = dubMode == 1 ? 1 : 0;
}

void DubbingOptionsDialog::setValues(const Values& values)
{
    m_values = values;
}
