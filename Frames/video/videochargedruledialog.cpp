/*
 * Words the rule as three sentences around two spin boxes, with labels that repeat each threshold
 * where the next sentence starts. A change in either box refreshes the labels, and the first box
 * also sets the minimum of the second, so the thresholds cannot cross. The getters read the boxes
 * directly, so after Cancel they still give the edited numbers; a caller has to look at the
 * dialog's result.
 */
#include "Frames/video/videochargedruledialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The limits are those of the seconds within a minute. The name is needed for the slots that are
// bound by object name.
QSpinBox* secondsSpin(const char* name, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, 59);
    spin->setFixedSize(60, 28);
    return spin;
}

QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* result = new QLabel(text, parent);
    if (name)
        result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

VideoChargedRuleDialog::VideoChargedRuleDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_ignoredSpin(secondsSpin("ignoredSpin", this))
    , m_halfOneSpin(secondsSpin("halfOneSpin", this))
    , m_ignoredLabel(label(QString(), this, "ignoredLabel"))
    , m_halfOneLabel(label(QString(), this, "halfOneLabel"))
{
    setWindowTitle(tr("Video charged rule"));
    setFixedSize(550, 170);
    auto* rows = new QGridLayout;
    // Puts one sentence in a row of its own; the stretch at the end keeps its parts together at
    // the left.
    const auto sentence = [&](int row, std::initializer_list<QWidget*> parts) {
        auto* line = new QHBoxLayout;
        for (QWidget* part : parts)
            line->addWidget(part);
        line->addStretch();
        rows->addLayout(line, row, 0);
    };
    sentence(0, {label(tr("Less than"), this), m_ignoredSpin, label(tr("seconds will be ignored,"), this),
                 label(tr("(Enter 0, ignore the rule)"), this, "label_tip")});
    sentence(1, {label(tr("Greater or equal "), this), m_ignoredLabel, label(tr(", less than"), this), m_halfOneSpin,
                 label(tr("will be 0.5 minutes,"), this),
                 label(tr("(Enter Numbers before and after, ignore this rule)"), this, "label_tip2")});
    sentence(2, {label(tr("Greater or equal "), this), m_halfOneLabel, label(tr("will be 1 minutes."), this)});

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    // Needs the names of both boxes and both buttons, so it comes after all of them are created.
    QMetaObject::connectSlotsByName(this);
    // No box has signalled a change yet, so the labels must get their first numbers here.
    refreshLabels();
}

void VideoChargedRuleDialog::setValues(int ignored, int halfOne)
{
    m_ignoredSpin->setValue(ignored);
    m_halfOneSpin->setValue(halfOne);
    refreshLabels();
}

int VideoChargedRuleDialog::ignoredValue() const
{
    return m_ignoredSpin->value();
}

int VideoChargedRuleDialog::halfOneValue() const
{
    return m_halfOneSpin->value();
}

// Raising the minimum also lifts a smaller value: with 10 and 30 set, changing the first to 40
// makes the second 40. Going back to 10 lowers only the minimum, and the second stays at 40.
void VideoChargedRuleDialog::on_ignoredSpin_valueChanged(int value)
{
    m_halfOneSpin->setMinimum(value);
    refreshLabels();
}

void VideoChargedRuleDialog::on_halfOneSpin_valueChanged(int)
{
    refreshLabels();
}

void VideoChargedRuleDialog::on_okButton_clicked()
{
    accept();
}

void VideoChargedRuleDialog::on_cancelButton_clicked()
{
    reject();
}

void VideoChargedRuleDialog::refreshLabels()
{
    m_ignoredLabel->setText(QString::number(m_ignoredSpin->value()));
    m_halfOneLabel->setText(QString::number(m_halfOneSpin->value()));
}
