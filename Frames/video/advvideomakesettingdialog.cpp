/*
 * Translates between the dialog's controls and a list of ffmpeg arguments. A changed control runs
 * its slot, the slot calls updateArgs, and updateArgs rebuilds builtArgs from all controls and
 * shows it in paramsEdit. customArgs cuts that shown text again, so the text is the result and
 * builtArgs is just the means to make it. setArgs goes the other way and sets the controls from a
 * list. While customArgsCheck is on, updateArgs returns at once, which is what keeps typed text
 * alive when a control changes.
 */
#include "Frames/video/advvideomakesettingdialog.h"
#include "ui_advvideomakesettingdialog.h"

#include "media/mediatool.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// setArgs tests items against this list to see whether the controls can stand for them. An option
// newly written by updateArgs has to be added here too, or setArgs would take the dialog's own
// output for a custom list.
const QStringList knownOptions = {"-f",        "-bwdif", "-yadif",   "-r",  "-profile:v",
                                  "-level",    "-pix_fmt", "-threads", "-ac"};

// The item after the option; empty when the option is missing or last.
QString optionValue(const QStringList& args, const QString& option)
{
    const int at = args.indexOf(option);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

void appendWords(QStringList& list, const QString& text)
{
    list << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Splits at CR LF, so the resource must keep those line ends; with bare LF the whole file would
// become one name. If the resource cannot be opened the combo offers just "Auto".
QStringList pixelFormatNames()
{
    QFile file(QStringLiteral(":/data/pixel_formats.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// fillCombos has to run first, because resetArgs finds its defaults by item data. resetArgs leaves
// the text empty, so the closing updateArgs is what shows the defaults, such as "-pix_fmt
// yuv420p".
AdvVideoMakeSettingDialog::AdvVideoMakeSettingDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::AdvVideoMakeSettingDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->customArgsQuestionButton->setTip(tr("You can custom FFmpeg args."));
    fillCombos();
    resetArgs();
    updateArgs();
}

AdvVideoMakeSettingDialog::~AdvVideoMakeSettingDialog()
{
    delete ui;
}

void AdvVideoMakeSettingDialog::fillCombos()
{
    // setupUi has already connected the slots, and the first item added to an empty combo changes
    // its index. Without the blockers updateArgs would run on half-filled combos. They hold until
    // the function returns.
    const QSignalBlocker blockers[] = {QSignalBlocker(ui->deinterlaceCombo), QSignalBlocker(ui->frameRateTypeCombo),
                                       QSignalBlocker(ui->frameRateValueCombo), QSignalBlocker(ui->profileCombo),
                                       QSignalBlocker(ui->levelCombo), QSignalBlocker(ui->pixFmtCombo),
                                       QSignalBlocker(ui->threadCombo)};
    // The numbers are item data that updateArgs and setArgs compare with; the texts are translated
    // and cannot serve as keys.
    ui->deinterlaceCombo->addItem(tr("Close deinterlace"), 0);
    ui->deinterlaceCombo->addItem(tr("bwdif"), 2);
    ui->deinterlaceCombo->addItem(tr("yadif"), 3);
    ui->frameRateTypeCombo->addItem(tr("Keep original"), 0);
    ui->frameRateTypeCombo->addItem(tr("Custom"), 1);
    ui->frameRateValueCombo->addItems({QStringLiteral("23.976"), QStringLiteral("25"), QStringLiteral("29.97")});
    ui->profileCombo->addItem(tr("None"), QString());
    ui->profileCombo->addItem(tr("High profile"), QStringLiteral("high"));
    ui->profileCombo->addItem(tr("Baseline profile"), QStringLiteral("baseline"));
    ui->profileCombo->addItem(tr("Main profile"), QStringLiteral("main"));
    ui->levelCombo->addItem(tr("Auto"), QString());
    const char* const levels[][2] = {
        {"Level 1", "1.0"},   {"Level 1b", "1b"},   {"Level 1.1", "1.1"}, {"Level 1.2", "1.2"},
        {"Level 1.3", "1.3"}, {"Level 2", "2.0"},   {"Level 2.1", "2.1"}, {"Level 2.2", "2.2"},
        {"Level 3", "3.0"},   {"Level 3.1", "3.1"}, {"Level 3.2", "3.2"}, {"Level 4", "4.0"},
        {"Level 4.1", "4.1"}, {"Level 4.2", "4.2"}, {"Level 5", "5.0"},   {"Level 5.1", "5.1"},
        {"Level 5.2", "5.2"}, {"Level 6", "6.0"},   {"Level 6.1", "6.1"}, {"Level 6.2", "6.2"}};
    for (const auto& level : levels)
        ui->levelCombo->addItem(tr(level[0]), QLatin1String(level[1]));
    ui->pixFmtCombo->addItem(tr("Auto"), QString());
    for (const QString& name : pixelFormatNames())
        ui->pixFmtCombo->addItem(name, name);
    ui->threadCombo->addItem(tr("Auto"), QString());
    for (int n = 1; n <= 16; ++n)
        ui->threadCombo->addItem(QString::number(n), QString::number(n));
}

void AdvVideoMakeSettingDialog::setVideoFile(const QString& path)
{
    // An unchanged path causes no rebuild. A new one does, since the bit depth of the source can
    // decide whether -profile:v is written.
    if (path == m_videoFile)
        return;
    m_videoFile = path;
    updateArgs();
}

QStringList AdvVideoMakeSettingDialog::customArgs() const
{
    return splitArguments(ui->paramsEdit->toPlainText());
}

// An empty value, meaning the option was absent, picks the first entry ("None" or "Auto"). A value
// the combo lacks leaves the selection alone.
void AdvVideoMakeSettingDialog::selectByData(QComboBox* combo, const QString& value)
{
    if (value.isEmpty()) {
        combo->setCurrentIndex(0);
        return;
    }
    const int at = combo->findData(value);
    if (at >= 0)
        combo->setCurrentIndex(at);
}

void AdvVideoMakeSettingDialog::selectByText(QComboBox* combo, const QString& value)
{
    if (value.isEmpty()) {
        combo->setCurrentIndex(0);
        return;
    }
    const int at = combo->findText(value);
    if (at >= 0)
        combo->setCurrentIndex(at);
}

// Setting a control here can already run updateArgs through its slot, so the text may change
// several times on the way. What counts is the end: either a last rebuild or the given list
// written out as custom text.
void AdvVideoMakeSettingDialog::setArgs(const QStringList& arguments)
{
    if (arguments.contains(QLatin1String("-bwdif")))
        ui->deinterlaceCombo->setCurrentIndex(ui->deinterlaceCombo->findData(2));
    else if (arguments.contains(QLatin1String("-yadif")))
        ui->deinterlaceCombo->setCurrentIndex(ui->deinterlaceCombo->findData(3));
    else
        ui->deinterlaceCombo->setCurrentIndex(0);
    const QString rate = optionValue(arguments, QStringLiteral("-r"));
    // The type goes before the value, because the slot of the type combo blanks the value when the
    // type is not custom. {"-r", "25"} selects "Custom" and then shows 25.
    ui->frameRateTypeCombo->setCurrentIndex(rate.isEmpty() ? 0 : 1);
    if (!rate.isEmpty())
        ui->frameRateValueCombo->setCurrentText(rate);
    selectByData(ui->profileCombo, optionValue(arguments, QStringLiteral("-profile:v")));
    selectByData(ui->levelCombo, optionValue(arguments, QStringLiteral("-level")));
    selectByText(ui->pixFmtCombo, optionValue(arguments, QStringLiteral("-pix_fmt")));
    selectByText(ui->threadCombo, optionValue(arguments, QStringLiteral("-threads")));
    ui->dualSoundCheck->setChecked(optionValue(arguments, QStringLiteral("-ac")) == QLatin1String("2"));

    bool allKnown = true;
    // Only items with a leading dash are tested, so values pass unseen. "-crf 18" turns custom
    // mode on because of "-crf"; a value such as "-1" would do so too.
    for (const QString& item : arguments) {
        if (item.startsWith(QLatin1Char('-')) && !knownOptions.contains(item))
            allKnown = false;
    }
    ui->customArgsCheck->setChecked(!allKnown);
    // The explicit rebuild is needed when the check box was off already, as toggled is not emitted
    // then.
    if (allKnown) {
        updateArgs();
        return;
    }
    QStringList shown;
    // An item with a blank gets quotes so that splitArguments returns it as one argument again.
    for (const QString& item : arguments)
        shown << (item.contains(QLatin1Char(' ')) ? QLatin1Char('"') + item + QLatin1Char('"') : item);
    ui->paramsEdit->setPlainText(shown.join(QLatin1Char(' ')));
}

void AdvVideoMakeSettingDialog::resetArgs()
{
    ui->deinterlaceCombo->setCurrentIndex(0);
    ui->frameRateTypeCombo->setCurrentIndex(0);
    ui->frameRateValueCombo->setCurrentText(QString());
    ui->profileCombo->setCurrentIndex(ui->profileCombo->findData(QStringLiteral("high")));
    ui->levelCombo->setCurrentIndex(0);
    ui->pixFmtCombo->setEnabled(true);
    m_forcedPixelFormat.clear();
    ui->pixFmtCombo->setCurrentIndex(ui->pixFmtCombo->findData(QStringLiteral("yuv420p")));
    ui->threadCombo->setCurrentIndex(0);
    ui->dualSoundCheck->setChecked(false);
    ui->customArgsCheck->setChecked(false);
    // The text and builtArgs are cleared after the controls, because the control changes above may
    // have filled them again. The path is cleared without a rebuild, so setting the same file
    // later counts as a change.
    ui->paramsEdit->clear();
    builtArgs.clear();
    m_videoFile.clear();
}

// Disabled combos keep their selection, but updateArgs leaves their options out.
void AdvVideoMakeSettingDialog::setProfileLevelEnabled(bool enabled)
{
    ui->profileCombo->setEnabled(enabled);
    ui->levelCombo->setEnabled(enabled);
    updateArgs();
}

bool AdvVideoMakeSettingDialog::profileLevelEnabled() const
{
    return ui->profileCombo->isEnabled();
}

void AdvVideoMakeSettingDialog::setForcedPixelFormat(const QString& name)
{
    m_forcedPixelFormat = name;
    if (name.isEmpty()) {
        ui->pixFmtCombo->setEnabled(true);
        return;
    }
    // A change of index rebuilds the text through the slot. A name missing from the combo gives
    // index -1, and then no -pix_fmt is written.
    ui->pixFmtCombo->setCurrentIndex(ui->pixFmtCombo->findData(name));
    ui->pixFmtCombo->setEnabled(false);
}

// Decides whether an H.264 profile such as "high", which is limited to 8 bits, may be written. A
// chosen pixel format decides by its name: yuv420p10le ends in "p10le" and gives false, yuv420p
// gives true. With "Auto" the source file is probed instead.
bool AdvVideoMakeSettingDialog::outputIs8Bit() const
{
    if (m_videoFile.isEmpty() || !QFileInfo(m_videoFile).isFile())
        return true;
    const QString format = ui->pixFmtCombo->currentData().toString();
    if (format.isEmpty())
        return MediaTool::videoBitDepth(m_videoFile) != 10;
    static const QStringList deepSuffixes = {"p10le", "p10be", "p12le", "p12be", "p14le", "p14be", "p16le", "p16be"};
    for (const QString& suffix : deepSuffixes) {
        if (format.endsWith(suffix))
            return false;
    }
    return true;
}

void AdvVideoMakeSettingDialog::updateArgs()
{
    // A typed list is the user's; it is rebuilt only when custom mode is turned off.
    if (ui->customArgsCheck->isChecked())
        return;
    // Example: bwdif, custom rate 25, no profile, level 4.1, automatic format, 4 threads and dual
    // sound give "-bwdif -r 25 -level 4.1 -threads 4 -ac 2".
    builtArgs.clear();
    const int deinterlace = ui->deinterlaceCombo->currentData().toInt();
    if (deinterlace == 2)
        builtArgs << QStringLiteral("-bwdif");
    else if (deinterlace == 3)
        builtArgs << QStringLiteral("-yadif");
    if (ui->frameRateTypeCombo->currentData().toInt() == 1) {
        bool isNumber = false;
        const QString rate = ui->frameRateValueCombo->currentText();
        rate.toDouble(&isNumber);
        if (isNumber)
            builtArgs << QStringLiteral("-r") << rate;
    }
    const QString profile = ui->profileCombo->currentData().toString();
    if (ui->profileCombo->isEnabled() && !profile.isEmpty() && outputIs8Bit())
        builtArgs << QStringLiteral("-profile:v") << profile;
    const QString level = ui->levelCombo->currentData().toString();
    if (ui->levelCombo->isEnabled() && !level.isEmpty())
        builtArgs << QStringLiteral("-level") << level;
    const QString format = ui->pixFmtCombo->currentData().toString();
    if (!format.isEmpty())
        builtArgs << QStringLiteral("-pix_fmt") << format;
    const QString threads = ui->threadCombo->currentData().toString();
    if (!threads.isEmpty())
        builtArgs << QStringLiteral("-threads") << threads;
    if (ui->dualSoundCheck->isChecked())
        builtArgs << QStringLiteral("-ac") << QStringLiteral("2");
    ui->paramsEdit->setPlainText(builtArgs.join(QLatin1Char(' ')));
}

// Each round takes the plain words before the next quoted run, then the run without its quotes,
// and goes on behind it. For -vf "a b" -an the rounds give -vf, then a b, then -an. A match holds
// at least two quote characters, so the rest shrinks and the loop ends. Quotes inside a word do
// not count: title="a b" falls into two words.
QStringList AdvVideoMakeSettingDialog::splitArguments(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("(^|\\s+)\"(.*?)\"($|\\s+)"));
    QStringList result;
    QString rest = text;
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch match = quoted.match(rest);
        if (!match.hasMatch()) {
            appendWords(result, rest);
            break;
        }
        appendWords(result, rest.left(match.capturedStart()));
        result << match.captured(2);
        rest = rest.mid(match.capturedEnd());
    }
    return result;
}

void AdvVideoMakeSettingDialog::on_deinterlaceCombo_currentIndexChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_frameRateTypeCombo_currentIndexChanged(int)
{
    updateArgs();
    const bool custom = ui->frameRateTypeCombo->currentData().toInt() == 1;
    ui->frameRateValueCombo->setEnabled(custom);
    if (!custom)
        ui->frameRateValueCombo->setCurrentText(QString());
}

void AdvVideoMakeSettingDialog::on_frameRateValueCombo_currentTextChanged(const QString&)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_profileCombo_currentIndexChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_levelCombo_currentIndexChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_pixFmtCombo_currentIndexChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_threadCombo_currentIndexChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_dualSoundCheck_stateChanged(int)
{
    updateArgs();
}

void AdvVideoMakeSettingDialog::on_customArgsCheck_toggled(bool checked)
{
    // The group is enabled before the rebuild because updateArgs skips a profile or level whose
    // combo is disabled, and children of a disabled widget count as disabled.
    ui->knownArgsGroup->setEnabled(!checked);
    ui->paramsEdit->setReadOnly(!checked);
    if (!checked)
        updateArgs();
}

void AdvVideoMakeSettingDialog::on_okButton_clicked()
{
    accept();
}

// No control is restored here; a caller that wants the former arguments back has to keep them and
// pass them to setArgs.
void AdvVideoMakeSettingDialog::on_cancelButton_clicked()
{
    reject();
}
