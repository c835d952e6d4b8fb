#include "Frames/checker/consistencycheckdialog.h"

ConsistencyCheckDialog::ConsistencyCheckDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Consistency check"));
}

void ConsistencyCheckDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

int ConsistencyCheckDialog::resetCount() const
{
    return m_resets;
}

void ConsistencyCheckDialog::reset()
{
    ++m_resets;
}
