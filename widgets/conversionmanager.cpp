#include "widgets/conversionmanager.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {
const char kMultiplier[] = "unitMultiFactor";
const char kAddend[] = "unitAddFactor";

// Text that is no finite number (a lone sign, "1e", an overflow) counts as 0.
double numberOf(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
} // namespace

ConversionManager::ConversionManager(QObject* parent)
    : QObject(parent)
    , m_validator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9\\+\\-\\.e]*")), this))
{
}

void ConversionManager::addEdit(QLineEdit* edit, double multiplier, double addend)
{
    edit->setProperty(kMultiplier, multiplier);
    edit->setProperty(kAddend, addend);
    edit->setValidator(m_validator);
    m_edits << edit;
    connect(edit, &QLineEdit::textEdited, this, &ConversionManager::onLineEditTextEdited);
}

QString ConversionManager::formatNumber(double value)
{
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A magnitude below half the last decimal rounds to "-0" for negative values.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void ConversionManager::onLineEditTextEdited(const QString& text)
{
    const auto* source = qobject_cast<QLineEdit*>(sender());
    if (!source)
        return;
    const double base =
        numberOf(text) * source->property(kMultiplier).toDouble() + source->property(kAddend).toDouble();
    for (QLineEdit* edit : qAsConst(m_edits)) {
        if (edit == source)
            continue;
        const double value =
            (base - edit->property(kAddend).toDouble()) / edit->property(kMultiplier).toDouble();
        edit->setText(formatNumber(value));
    }
}
