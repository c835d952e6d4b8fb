/*
 * Joins several subtitle files into one, optionally moving each file by the summed length of the
 * videos before it. The user types, browses or drops paths, a worker thread measures the video,
 * and Add turns the fields into a table row. Offsets, duration and an ASS flag are kept as item
 * data in the third column, which later additions, removals and the merge read back. The merge
 * type is locked while rows exist, because the stored offsets depend on it. Merging reads the
 * files afresh, shifts their lines and writes the result.
 */
#include "Frames/filetools/mergesubtitledialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "document/subctx.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_styles.h"
#include "document/subctx_tags.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "media/common_mediafiles.h"
#include "media/mediatool.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"
#include "widgets/subtitletimeedit.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <memory>

namespace {

using Common::named;

// Push buttons in a dialog are auto-default in Qt, so Enter in a line edit could press one; this
// is switched off for the buttons made here.
QPushButton* button(const QString& text, QWidget* parent, const char* name)
{
    auto* result = named(new QPushButton(text, parent), name);
    result->setFixedSize(70, 28);
    result->setAutoDefault(false);
    return result;
}

// QTime covers one day, so the range is 0 to 86399999; 3723004 gives 01:02:03,004.
QString clockText(int milliseconds)
{
    return QTime::fromMSecsSinceStartOfDay(milliseconds).toString(QStringLiteral("hh:mm:ss,zzz"));
}

// A file read into a document; false when it cannot be read or parsed.
bool readSubtitle(const QString& path, SubCtx::SubtitleData& document)
{
    // The conditions run in order and stop at the first failure: no parser for the path, no codec
    // name from readFileAuto, or a failed parse. The text must be read before parse can use it.
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    QString text;
    return reader && !Encoding::readFileAuto(path, text).isEmpty() && reader->parse(text, document);
}

} // namespace

MergeSubtitleDialog::MergeSubtitleDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_probe(&MediaTool::mediaDuration)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    setAcceptDrops(true);
    // This field just displays where the next file would start; addRow works from the measured
    // duration and does not read it.
    m_offsetTimeEdit->setEnabled(false);
    m_offsetTimeEdit->setSignVisible(false);
    // The slot is called by hand to hide the offset fields. The signal is blocked while the items
    // are added, because the slots are already connected and the first item would move the index
    // from -1 to 0.
    on_mergeTypeCombo_currentIndexChanged(0);
    {
        const QSignalBlocker blocker(m_mergeTypeCombo);
        m_mergeTypeCombo->addItem(tr("The next subtitle does not start from 0 and does not need to be offset"));
        m_mergeTypeCombo->addItem(tr("The next subtitle starts from 0 and needs to be offset based on the video"));
    }
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &MergeSubtitleDialog::onFilesDropped);
    connect(&m_probeWatcher, &QFutureWatcher<int>::finished, this, &MergeSubtitleDialog::onProbeFinished);
}

MergeSubtitleDialog::~MergeSubtitleDialog()
{
    // A running probe cannot be cancelled, so destruction waits until it returns. Disconnecting
    // first keeps onProbeFinished from being called on a dialog being torn down. If no probe was
    // started, the wait ends at once.
    m_probeWatcher.disconnect(this);
    m_probeWatcher.waitForFinished();
}

void MergeSubtitleDialog::buildForm()
{
    setWindowTitle(tr("Merge subtitles"));
    resize(1132, 748);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto* grid = new QGridLayout;
    m_subtitleFileEdit = named(new QLineEdit(this), "subtitleFileEdit");
    m_subtitleFileEdit->setFixedHeight(28);
    m_browseSubtitleButton = Common::folderButton("browseSubtitleButton", this);
    m_mergeTypeCombo = named(new QComboBox(this), "mergeTypeCombo");
    m_mergeTypeCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_mergeTypeCombo->setFixedHeight(28);
    m_offsetTimeEdit = named(new SubtitleTimeEdit(this), "offsetTimeEdit");
    m_offsetTimeEdit->setFixedSize(160, 28);
    m_videoFileLabel = named(new QLabel(tr("Video file:"), this), "videoFileLabel");
    m_videoFileEdit = named(new QLineEdit(this), "videoFileEdit");
    m_videoFileEdit->setFixedHeight(28);
    m_browseVideoButton = Common::folderButton("browseVideoButton", this);
    grid->addWidget(new QLabel(tr("Subtitle file:"), this), 0, 0);
    grid->addWidget(m_subtitleFileEdit, 0, 1, 1, 3);
    grid->addWidget(m_browseSubtitleButton, 0, 4);
    grid->addWidget(new QLabel(tr("Merge type:"), this), 1, 0);
    grid->addWidget(m_mergeTypeCombo, 1, 1, 1, 2);
    grid->addWidget(m_offsetTimeEdit, 1, 3);
    grid->addWidget(m_videoFileLabel, 2, 0);
    grid->addWidget(m_videoFileEdit, 2, 1, 1, 3);
    grid->addWidget(m_browseVideoButton, 2, 4);
    outer->addLayout(grid);

    auto* rowButtons = new QHBoxLayout;
    m_addButton = button(tr("Add"), this, "addButton");
    m_removeButton = button(tr("Remove"), this, "removeButton");
    m_clearButton = button(tr("Clear"), this, "clearButton");
    rowButtons->addWidget(m_addButton);
    rowButtons->addWidget(m_removeButton);
    rowButtons->addWidget(m_clearButton);
    rowButtons->addStretch();
    outer->addLayout(rowButtons);

    // The text in column 0 is read back as the file path when merging, so the cells must not be
    // editable.
    m_table = named(new QTableWidget(0, 3, this), "subtitleVideoTable");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setHorizontalHeaderLabels({tr("Subtitle"), tr("Video"), tr("Offset")});
    for (int column = 0; column < 3; ++column)
        m_table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setColumnWidth(0, 400);
    m_table->setColumnWidth(1, 400);
    m_table->setColumnWidth(2, 150);
    outer->addWidget(m_table, 1);

    auto* bottom = new QHBoxLayout;
    m_mergeButton = button(tr("Merge"), this, "mergeButton");
    m_closeButton = button(tr("Close"), this, "closeButton");
    bottom->addStretch();
    bottom->addWidget(m_mergeButton);
    bottom->addWidget(m_closeButton);
    outer->addLayout(bottom);
}

void MergeSubtitleDialog::on_mergeTypeCombo_currentIndexChanged(int index)
{
    const bool offsets = index == 1;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_offsetTimeEdit, m_videoFileLabel,
                                                           m_videoFileEdit, m_browseVideoButton})
        widget->setVisible(offsets);
}

void MergeSubtitleDialog::on_closeButton_clicked()
{
    close();
}

void MergeSubtitleDialog::on_browseSubtitleButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Open"), QString(),
                                                 tr("Subtitle (*.srt *.ass *.ssa *.zvuml);;all files (*.*)"));
    if (!path.isEmpty())
        m_subtitleFileEdit->setText(QDir::toNativeSeparators(path));
}

void MergeSubtitleDialog::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Open"), QString(),
                                                 QCoreApplication::translate("Application", "VideoFileFilter"));
    if (path.isEmpty())
        return;
    m_videoFileEdit->setText(QDir::toNativeSeparators(path));
    updateOffsetFromVideo(m_videoFileEdit->text());
}

// Takes the first dropped item and puts it in the field for its kind. A sound file goes into the
// video field, since its duration serves as well; other kinds are ignored.
void MergeSubtitleDialog::onFilesDropped(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (Common::isSrtAssOrProjectFile(path)) {
        m_subtitleFileEdit->setText(path);
    } else if (Common::isVideoFile(path) || Common::isAudioFile(path)) {
        m_videoFileEdit->setText(path);
        updateOffsetFromVideo(path);
    }
}

// One probe runs at a time, and a request made meanwhile is dropped. If B is chosen while A is
// measured, the result is stored for A; clicking Add then finds that B is not the measured path
// and starts a probe for it.
void MergeSubtitleDialog::updateOffsetFromVideo(const QString& path)
{
    if (m_probing)
        return;
    m_probing = true;
    m_probingPath = path;
    m_addButton->setEnabled(false);
    // The worker gets its own copies of the function and the path, so it reads no member of the
    // dialog while the user goes on editing.
    m_probeWatcher.setFuture(QtConcurrent::run([probe = m_probe, path] { return probe(path); }));
}

// A negative duration becomes 0, which on_addButton_clicked treats as unreadable. The time field
// is filled if the edit still holds the measured path: with a last end of 60000 and a video of
// 30000 it is set to 90000.
void MergeSubtitleDialog::onProbeFinished()
{
    m_probing = false;
    m_addButton->setEnabled(true);
    m_probedPath = m_probingPath;
    m_probedDuration = qMax(0, m_probeWatcher.result());
    if (m_videoFileEdit->text() == m_probedPath && m_probedDuration > 0)
        m_offsetTimeEdit->setValue(m_probedDuration + lastEndOffset());
    if (!m_addWhenProbed)
        return;
    // The flag is cleared before the call because the click may set it again: if the path was
    // edited during the probe, another one starts for the new path.
    m_addWhenProbed = false;
    on_addButton_clicked();
}

// Gives the start of the next row, 0 for an empty table. Without offsets the stored ends are 0, so
// the result stays 0.
int MergeSubtitleDialog::lastEndOffset() const
{
    const int last = m_table->rowCount() - 1;
    return last < 0 ? 0 : m_table->item(last, 2)->data(EndOffsetRole).toInt();
}

// Adds the row at once when no offset is needed or the duration is known. Otherwise it starts a
// probe and returns, and onProbeFinished repeats the click, so the user need not press Add twice.
void MergeSubtitleDialog::on_addButton_clicked()
{
    const QString subtitle = m_subtitleFileEdit->text();
    const QString video = m_videoFileEdit->text();
    const bool offsets = m_mergeTypeCombo->currentIndex() == 1;
    if (subtitle.isEmpty() || (offsets && video.isEmpty()) || m_probing)
        return;
    if (offsets && video != m_probedPath) {
        // A path typed by hand: its duration is not known yet.
        m_addWhenProbed = true;
        updateOffsetFromVideo(video);
        return;
    }
    if (offsets && m_probedDuration <= 0) {
        Common::informationBox(tr("The duration of the video %1 cannot be read.").arg(video), tr("OK"), this);
        return;
    }
    addRow(offsets ? m_probedDuration : 0);
}

void MergeSubtitleDialog::addRow(int duration)
{
    const QString subtitle = m_subtitleFileEdit->text();
    const bool offsets = m_mergeTypeCombo->currentIndex() == 1;
    bool assStyles = SubtitleParserBase::detectFormat(subtitle) == 1;
    // Project files are read now because their language pairs must agree: the first one sets the
    // pair and later ones are compared with it. A refusal returns before the table or the fields
    // change.
    if (Common::isProjectFile(subtitle)) {
        SubCtx::SubtitleData document;
        if (!readSubtitle(subtitle, document)) {
            Common::informationBox(tr("The file %1 cannot be read.").arg(subtitle), tr("OK"), this);
            return;
        }
        const TranslationProperty& languages = document.languages;
        if (m_hasFirstProjectLanguages
            && (languages.originalLanguage != m_firstProjectLanguages.originalLanguage
                || languages.translationLanguage != m_firstProjectLanguages.translationLanguage)) {
            Common::informationBox(tr("The language direction of the project file you added is different "
                                      "from the previous one. Please check!"),
                                   tr("OK"), this);
            return;
        }
        if (!m_hasFirstProjectLanguages) {
            m_hasFirstProjectLanguages = true;
            m_firstProjectLanguages = languages;
        }
        assStyles = document.subType == 1;
    }
    // This must be read before insertRow, since the new last row has no offset item yet. Durations
    // of 60000 and 30000 give one row from 0 to 60000 and the next from 60000 to 90000.
    const int start = lastEndOffset();
    m_mergeTypeCombo->setEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(subtitle));
    m_table->setItem(row, 1, new QTableWidgetItem(offsets ? m_videoFileEdit->text() : QString()));
    auto* offset = new QTableWidgetItem(clockText(start));
    offset->setData(StartOffsetRole, start);
    offset->setData(EndOffsetRole, offsets ? start + duration : 0);
    offset->setData(DurationRole, duration);
    offset->setData(AssStyleRole, assStyles);
    m_table->setItem(row, 2, offset);
    m_subtitleFileEdit->clear();
    m_videoFileEdit->clear();
    m_offsetTimeEdit->reset();
    m_probedPath.clear();
    m_probedDuration = 0;
    updateStyleSourceFile();
}

void MergeSubtitleDialog::on_removeButton_clicked()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    m_table->removeRow(rows.first().row());
    if (m_mergeTypeCombo->currentIndex() == 1)
        recomputeOffsets();
    if (m_table->rowCount() == 0)
        tableEmptied();
    updateStyleSourceFile();
}

void MergeSubtitleDialog::on_clearButton_clicked()
{
    m_table->setRowCount(0);
    tableEmptied();
    updateStyleSourceFile();
}

// With no rows left, nothing depends on the merge type or the language pair, so both can be chosen
// anew.
void MergeSubtitleDialog::tableEmptied()
{
    m_mergeTypeCombo->setEnabled(true);
    m_hasFirstProjectLanguages = false;
}

// Rebuilds starts and ends from the stored durations. If the first of two rows lasting 60000 and
// 30000 is removed, the other then runs from 0 to 30000.
void MergeSubtitleDialog::recomputeOffsets()
{
    int total = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* offset = m_table->item(row, 2);
        offset->setText(clockText(total));
        offset->setData(StartOffsetRole, total);
        total += offset->data(DurationRole).toInt();
        offset->setData(EndOffsetRole, total);
    }
}

// The first row flagged as ASS supplies the styles. This has to run after a change to the rows; if
// it finds none, the path is empty and the merge keeps the default header.
void MergeSubtitleDialog::updateStyleSourceFile()
{
    m_styleSourceFile.clear();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 2)->data(AssStyleRole).toBool()) {
            m_styleSourceFile = m_table->item(row, 0)->text();
            return;
        }
    }
}

void MergeSubtitleDialog::on_mergeButton_clicked()
{
    if (m_table->rowCount() == 0)
        return;
    // Emptied first, so after a cancelled or failed merge no earlier file name is left behind.
    m_mergedFile.clear();
    SubCtx::SubtitleData styles;
    styles.initDefaultAssHeader();
    SubCtx::SubtitleData result;
    SubCtx::defaultTags(result.tags);
    result.currentTag = result.tags.value(0);
    SubCtx::upgradeVersion(result.version);
    QStringList unreadable;
    bool stylesTaken = false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QString path = m_table->item(row, 0)->text();
        SubCtx::SubtitleData document;
        // An unreadable file is skipped and collected for the message. The other files keep their
        // times, because the offsets come from the table and not from the lines gathered so far.
        if (!readSubtitle(path, document)) {
            unreadable << path;
            continue;
        }
        // Every part of a project belongs to the programme.
        document.mergeParts();
        if (!stylesTaken && path == m_styleSourceFile) {
            styles = document;
            stylesTaken = true;
        }
        const int offset = m_table->item(row, 2)->data(StartOffsetRole).toInt();
        for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
            line.start += offset;
            line.end += offset;
        }
        // The last readable file decides the languages, unless a project file has set the pair,
        // which then wins below.
        result.languages = document.languages;
        result.primaryPart.dialogs << document.primaryPart.dialogs;
    }
    if (m_hasFirstProjectLanguages)
        result.languages = m_firstProjectLanguages;

    const QString output = Common::getSaveFileName(
        this, tr("Merge"), QString(), QCoreApplication::translate("Application", "OnlyZvumlFileFilter"));
    if (output.isEmpty())
        return;
    const int format = SubtitleParserBase::detectFormat(output);
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    QString text;
    bool written = false;
    // With no writer for the chosen name, written stays false and the failure message follows.
    // Styles are applied for format 1 alone, and the text is saved as UTF-8 behind a byte order
    // mark.
    if (writer) {
        if (format == 1) {
            result.format = 1;
            result.subType = 1;
            SubCtx::applyBilingualStyles(result, styles, GlobalSettings::instance()->translationProperty);
        }
        writer->save(result, text, false, false, 0, false, false);
        written = Common::writeFile(output, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    }
    // Both kinds of failure share one box. Files left out do not undo the merge, while a failed
    // write returns before m_mergedFile is set.
    QString failures;
    if (!unreadable.isEmpty())
        failures += tr("These files could not be read and were left out:\n%1").arg(unreadable.join('\n'));
    if (!written)
        failures += (failures.isEmpty() ? QString() : QStringLiteral("\n\n"))
                    + tr("The merged file %1 could not be written.").arg(output);
    if (!failures.isEmpty())
        Common::informationBox(failures, tr("OK"), this);
    if (!written)
        return;
    m_mergedFile = output;
    Common::showInExplorer(output);
}
