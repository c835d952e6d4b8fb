/*
 * Saves the state of the dialog's form as one compact JSON object in the global settings and puts
 * it back. Both directions share the modeNames table and use the same key strings, so a key
 * changed on one side must change on the other. loadSettings checks the stored text and hands only
 * a non-empty object to restoreSettings, which sets the widgets one by one.
 */
#include "Frames/video/compressionqueuedialog.h"
#include "ui_compressionqueuedialog.h"

#include "core/globalsettings.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Ties a stored name to a radio button through a pointer to member, so the table needs no dialog
// and is applied to a ui later with ->*. The names are part of the stored format: after a rename,
// older records no longer select that mode.
struct ModeName {
    const char* name;
    QRadioButton* Ui::CompressionQueueDialog::*radio;
};

// The order in which a checked radio is looked for when saving.
const ModeName modeNames[] = {{"abr", &Ui::CompressionQueueDialog::abrRadio},
                              {"gpu", &Ui::CompressionQueueDialog::gpuRadio},
                              {"2pass", &Ui::CompressionQueueDialog::twoPassRadio},
                              {"crf", &Ui::CompressionQueueDialog::crfRadio},
                              {"gpu-2pass", &Ui::CompressionQueueDialog::GPU2PassRadio}};

} // namespace

void CompressionQueueDialog::saveSettings() const
{
    QJsonObject record;
    for (const ModeName& mode : modeNames) {
        // With no radio checked the key is left out, and restoring then changes no radio.
        if ((ui->*mode.radio)->isChecked()) {
            record.insert(QStringLiteral("encodeMode"), QLatin1String(mode.name));
            break;
        }
    }
    record.insert(QStringLiteral("crfValue"), ui->crfSpin->value());
    record.insert(QStringLiteral("keepBitRate"), ui->keepBitrateCheck->isChecked());
    // Stored as text, so a blank field comes back blank instead of as 0.
    record.insert(QStringLiteral("videoBitRate"), ui->videoBitrateEdit->text());
    record.insert(QStringLiteral("audioBitRate"), ui->audioBitrateEdit->text());
    record.insert(QStringLiteral("keepResolution"), ui->keepResolutionCheck->isChecked());
    record.insert(QStringLiteral("videoWidth"), ui->videoWidthEdit->text());
    record.insert(QStringLiteral("videoHeight"), ui->videoHeightEdit->text());
    record.insert(QStringLiteral("watermarkEnabled"), ui->watermarkCheck->isChecked());
    // Taken from templateParams, not from a widget. The arguments "-preset" and "slow" are stored
    // as "-preset slow" and split at the space on loading.
    record.insert(QStringLiteral("extraArgs"), templateParams.extraArgs.join(QLatin1Char(' ')));
    record.insert(QStringLiteral("useAvsEnabled"), ui->useAvsCheck->isChecked());
    record.insert(QStringLiteral("adEnabled"), ui->adCheck->isChecked());
    record.insert(QStringLiteral("auNormEnabled"), ui->audioNormalizeCheck->isChecked());
    record.insert(QStringLiteral("auNormValue"), ui->audioNormalizeSpin->value());
    QJsonObject metas;
    for (auto entry = srtMeta.cbegin(); entry != srtMeta.cend(); ++entry)
        metas.insert(entry.key(), entry.value().toString());
    record.insert(QStringLiteral("srtMetas"), metas);
    GlobalSettings::instance()->setValue(
        GlobalSettings::CompressionQueueSettings,
        QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

void CompressionQueueDialog::loadSettings()
{
    const QByteArray text = GlobalSettings::instance()->value(GlobalSettings::CompressionQueueSettings).toUtf8();
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // Missing or broken text gives a document that is not an object. Returning here keeps the form
    // as it is, whereas restoring an empty record would clear the check boxes and text fields.
    if (!document.isObject() || document.object().isEmpty())
        return;
    restoreSettings(document.object());
}

// Through the widgets, in this order, so their toggle handlers run as a user's clicks would.
// Values of the wrong type read as the missing key's default.
void CompressionQueueDialog::restoreSettings(const QJsonObject& record)
{
    const QString mode = record.value(QLatin1String("encodeMode")).toString();
    for (const ModeName& entry : modeNames) {
        if (mode == QLatin1String(entry.name))
            (ui->*entry.radio)->setChecked(true);
    }
    // A missing value reads as 0, which the spin box moves into its own range.
    ui->crfSpin->setValue(record.value(QLatin1String("crfValue")).toInt());
    ui->keepBitrateCheck->setChecked(record.value(QLatin1String("keepBitRate")).toBool());
    ui->videoBitrateEdit->setText(record.value(QLatin1String("videoBitRate")).toString());
    ui->audioBitrateEdit->setText(record.value(QLatin1String("audioBitRate")).toString());
    ui->keepResolutionCheck->setChecked(record.value(QLatin1String("keepResolution")).toBool());
    ui->videoWidthEdit->setText(record.value(QLatin1String("videoWidth")).toString());
    ui->videoHeightEdit->setText(record.value(QLatin1String("videoHeight")).toString());
    ui->watermarkCheck->setChecked(record.value(QLatin1String("watermarkEnabled")).toBool());
    const QString extraArgs = record.value(QLatin1String("extraArgs")).toString();
    // Splitting an empty string would give a list with one empty argument, so blank text leaves
    // the present arguments alone.
    if (!extraArgs.trimmed().isEmpty())
        templateParams.extraArgs = extraArgs.split(QLatin1Char(' '));
    ui->useAvsCheck->setChecked(record.value(QLatin1String("useAvsEnabled")).toBool());
    ui->adCheck->setChecked(record.value(QLatin1String("adEnabled")).toBool());
    ui->audioNormalizeCheck->setChecked(record.value(QLatin1String("auNormEnabled")).toBool());
    // Unlike crfValue, a missing number falls back to 100 here, not to 0.
    ui->audioNormalizeSpin->setValue(record.value(QLatin1String("auNormValue")).toInt(100));
    const QJsonObject metas = record.value(QLatin1String("srtMetas")).toObject();
    // Walks the keys srtMeta already has, so unknown keys in the record are ignored and missing
    // ones keep their value. saveSettings writes strings, so a value of another type is skipped.
    for (auto entry = srtMeta.begin(); entry != srtMeta.end(); ++entry) {
        const QJsonValue value = metas.value(entry.key());
        if (value.isString())
            entry.value() = value.toString();
    }
}
