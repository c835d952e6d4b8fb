#include "Frames/video/statisticsdialog.h"

#include "Frames/video/videochargedruledialog.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "formats/common_subtitlefiles.h"
#include "media/mediatool.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent, int width = 80)
{
    return Common::namedButton(name, text, parent, QSize(width, 28));
}

// Paths are long: their column keeps a fixed width, the others fit their header and cells.
void fitColumns(QTableWidget* table)
{
    table->setColumnWidth(0, 300);
    for (int column = 1; column < table->columnCount(); ++column)
        table->resizeColumnToContents(column);
}

QString chargedText(double minutes)
{
    return QString::number(minutes, 'g', 6);
}

struct TabNames {
    const char* page;
    const char* list;
    const char* table;
    const char* add;
    const char* addText;
    const char* addDir;
    const char* remove;
    const char* clear;
    const char* compute;
    const char* exportCsv;
};

const TabNames kNames[] = {
    {"videoTab", "videoList", "videoStatisticsTable", "addVideoButton", QT_TRANSLATE_NOOP("StatisticsDialog", "Add video"),
     "addVideoDirButton", "removeVideoButton", "clearVideoButton", "videoStatisticsButton", "videoExportCsvButton"},
    {"subtitleTab", "subtitleList", "subtitleStatisticsTable", "addSubtitleButton",
     QT_TRANSLATE_NOOP("StatisticsDialog", "Add subtitle"), "addSubtitleDirButton", "removeSubtitleButton",
     "clearSubtitleButton", "subtitleStatisticsButton", "subtitleExportCsvButton"},
    {"wordTab", "wordList", "wordStatisticsTable", "addWordButton", QT_TRANSLATE_NOOP("StatisticsDialog", "Add word"),
     "addWordDirButton", "removeWordButton", "clearWordButton", "wordStatisticsButton", "wordExportCsvButton"},
};

} // namespace

StatisticsDialog::StatisticsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_mainTab(new QTabWidget(this))
{
    setWindowTitle(tr("Statistics tool"));
    resize(1026, 717);
    m_mainTab->setObjectName(QStringLiteral("mainTab"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainTab);
    const QString path = tr("File path");
    const QString name = tr("File name");
    buildTab(VideoTab, tr("Video statistics"),
             {path, name, tr("Duration"), tr("Charged duration"), tr("File size"), tr("Resolution")});
    buildTab(SubtitleTab, tr("Subtitle statistics"), {path, name, tr("Dialog count"), tr("Duration")});
    buildTab(WordTab, tr("Word statistics"),
             {path, name, tr("Pages"), tr("Words"), tr("CharsWithSpaces"), tr("CharsWithoutSpaces"), tr("Paragraphs"),
              tr("Lines"), tr("AsianChars")});
    m_mainTab->setCurrentIndex(0);

    ignoredSeconds = GlobalSettings::instance()->value(GlobalSettings::StatisticsIgnoredValue).toInt();
    halfOneSeconds = GlobalSettings::instance()->value(GlobalSettings::StatisticsHalfOneValue).toInt();

    const std::pair<Tab, void (StatisticsDialog::*)(QDropEvent*)> drops[] = {
        {VideoTab, &StatisticsDialog::onVideoDropped},
        {SubtitleTab, &StatisticsDialog::onSubtitleDropped},
        {WordTab, &StatisticsDialog::onWordDropped}};
    for (const auto& [tab, handler] : drops) {
        auto* proxy = new DragDropProxy(this);
        proxy->setTarget(list(tab));
        connect(proxy, &DragDropProxy::dropTriggered, this, handler);
    }
    QMetaObject::connectSlotsByName(this);
    connect(findChild<QPushButton*>(QStringLiteral("addAudioBtn")), &QPushButton::clicked, this,
            &StatisticsDialog::onAddAudioClicked);
}

StatisticsDialog::~StatisticsDialog() = default;

void StatisticsDialog::buildTab(Tab tab, const QString& title, const QStringList& headers)
{
    const TabNames& names = kNames[tab];
    auto* page = new QWidget(m_mainTab);
    page->setObjectName(QLatin1String(names.page));
    auto* layout = new QVBoxLayout(page);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(button(names.add, tr(names.addText), page));
    if (tab == VideoTab)
        fileRow->addWidget(button("addAudioBtn", tr("Add audio"), page));
    fileRow->addWidget(button(names.addDir, tr("Add dir"), page));
    fileRow->addWidget(button(names.remove, tr("Remove"), page));
    fileRow->addWidget(button(names.clear, tr("Clear"), page));
    fileRow->addStretch();
    layout->addLayout(fileRow);

    auto* fileList = new QListWidget(page);
    fileList->setObjectName(QLatin1String(names.list));
    fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(fileList);

    auto* runRow = new QHBoxLayout;
    QPushButton* compute = button(names.compute, tr("Compute statistics"), page);
    runRow->addWidget(compute);
    if (tab == VideoTab)
        runRow->addWidget(button("chargedRuleButton", tr("Charged rule"), page, 120));
    runRow->addWidget(button(names.exportCsv, tr("Export csv"), page));
    if (tab == WordTab) {
        m_wordMsgLabel = new QLabel(page);
        m_wordMsgLabel->setObjectName(QStringLiteral("wordMsgLabel"));
        runRow->addWidget(m_wordMsgLabel, 1);
    }
    runRow->addStretch();
    layout->addLayout(runRow);

    auto* results = new QTableWidget(0, headers.size(), page);
    results->setObjectName(QLatin1String(names.table));
    results->setHorizontalHeaderLabels(headers);
    results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results->setSelectionBehavior(QAbstractItemView::SelectRows);
    results->setShowGrid(false);
    results->horizontalHeader()->setHighlightSections(false);
    results->horizontalHeader()->setStretchLastSection(true);
    fitColumns(results);
    layout->addWidget(results, 1);

    m_tabs[tab] = {fileList, results, compute};
    m_mainTab->addTab(page, title);
}

// Charging rule

float StatisticsDialog::chargedMinutes(int durationMs, int ignoredSeconds, int halfOneSeconds)
{
    const int seconds = durationMs / 1000;
    const int minutes = seconds / 60;
    const int rest = seconds - minutes * 60;
    if (rest >= halfOneSeconds)
        return float(minutes) + 1.0f;
    if (rest >= ignoredSeconds)
        return float(minutes) + 0.5f;
    return float(minutes);
}

QString StatisticsDialog::durationText(qint64 ms)
{
    if (ms < 0)
        return {};
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// File lists

bool StatisticsDialog::isVideoOrAudioFile(const QString& path)
{
    return Common::isVideoFileBySuffix(path) || Common::isAudioFileBySuffix(path);
}

bool StatisticsDialog::isWordFile(const QString& path)
{
    return path.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
}

StatisticsDialog::FileTest StatisticsDialog::fileTest(Tab tab) const
{
    switch (tab) {
    case VideoTab:
        return &StatisticsDialog::isVideoOrAudioFile;
    case SubtitleTab:
        return &Common::isSubtitleFile;
    case WordTab:
        break;
    }
    return &StatisticsDialog::isWordFile;
}

void StatisticsDialog::addFile(Tab tab, const QString& path)
{
    list(tab)->addItem(QDir::toNativeSeparators(path));
}

void StatisticsDialog::addFolder(Tab tab, const QString& folder)
{
    const QStringList filters =
        tab == WordTab ? QStringList{QStringLiteral("*.doc"), QStringLiteral("*.docx")} : QStringList();
    const FileTest test = fileTest(tab);
    for (const QFileInfo& file : Common::findFilesRecursive(folder, filters))
        if (tab == WordTab || test(file.absoluteFilePath()))
            addFile(tab, file.absoluteFilePath());
}

void StatisticsDialog::addVideoFile(const QString& path) { addFile(VideoTab, path); }
void StatisticsDialog::addSubtitleFile(const QString& path) { addFile(SubtitleTab, path); }
void StatisticsDialog::addWordFile(const QString& path) { addFile(WordTab, path); }
void StatisticsDialog::addVideoFolder(const QString& folder) { addFolder(VideoTab, folder); }
void StatisticsDialog::addSubtitleFolder(const QString& folder) { addFolder(SubtitleTab, folder); }
void StatisticsDialog::addWordFolder(const QString& folder) { addFolder(WordTab, folder); }

void StatisticsDialog::chooseFile(Tab tab, const char* filterKey)
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter(filterKey));
    if (!path.isEmpty())
        addFile(tab, path);
}

void StatisticsDialog::chooseFolder(Tab tab)
{
    const QString folder = Common::getExistingDirectory(this);
    if (!folder.isEmpty())
        addFolder(tab, folder);
}

void StatisticsDialog::dropFiles(Tab tab, QDropEvent* event)
{
    const FileTest test = fileTest(tab);
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        const QFileInfo info(url.toLocalFile());
        if (url.toLocalFile().isEmpty())
            continue;
        if (info.isDir())
            addFolder(tab, info.absoluteFilePath());
        else if (info.isFile() && test(info.absoluteFilePath()))
            files << info.absoluteFilePath();
    }
    std::sort(files.begin(), files.end());
    for (const QString& file : qAsConst(files))
        addFile(tab, file);
}

void StatisticsDialog::on_addVideoButton_clicked() { chooseFile(VideoTab, "VideoFileFilter"); }
void StatisticsDialog::onAddAudioClicked() { chooseFile(VideoTab, "AudioFileFilter"); }
void StatisticsDialog::on_addVideoDirButton_clicked() { chooseFolder(VideoTab); }
void StatisticsDialog::on_removeVideoButton_clicked() { Common::removeSelectedListItems(list(VideoTab)); }
void StatisticsDialog::on_clearVideoButton_clicked() { list(VideoTab)->clear(); }
void StatisticsDialog::onVideoDropped(QDropEvent* event) { dropFiles(VideoTab, event); }
void StatisticsDialog::on_addSubtitleButton_clicked() { chooseFile(SubtitleTab, "SrtAssZvumlFileFilter"); }
void StatisticsDialog::on_addSubtitleDirButton_clicked() { chooseFolder(SubtitleTab); }
void StatisticsDialog::on_removeSubtitleButton_clicked() { Common::removeSelectedListItems(list(SubtitleTab)); }
void StatisticsDialog::on_clearSubtitleButton_clicked() { list(SubtitleTab)->clear(); }
void StatisticsDialog::onSubtitleDropped(QDropEvent* event) { dropFiles(SubtitleTab, event); }
void StatisticsDialog::on_addWordButton_clicked() { chooseFile(WordTab, "WordFileFilter"); }
void StatisticsDialog::on_addWordDirButton_clicked() { chooseFolder(WordTab); }
void StatisticsDialog::on_removeWordButton_clicked() { Common::removeSelectedListItems(list(WordTab)); }
void StatisticsDialog::on_clearWordButton_clicked() { list(WordTab)->clear(); }
void StatisticsDialog::onWordDropped(QDropEvent* event) { dropFiles(WordTab, event); }

// Runs

bool StatisticsDialog::runRows(Tab tab, const std::function<void(int, const QString&)>& fill)
{
    if (m_running[tab])
        return true;
    m_running[tab] = true;
    QPointer<StatisticsDialog> alive(this);
    table(tab)->setRowCount(0);
    // The list is read again before each row: items removed meanwhile end the run early.
    for (int row = 0; row < list(tab)->count(); ++row) {
        table(tab)->insertRow(row);
        fill(row, list(tab)->item(row)->text());
        QApplication::processEvents();
        if (!alive)
            return false;
    }
    fitColumns(table(tab));
    m_running[tab] = false;
    return true;
}

void StatisticsDialog::fillRow(Tab tab, int row, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column)
        table(tab)->setItem(row, column, new QTableWidgetItem(texts.at(column)));
}

void StatisticsDialog::fillVideoRow(int row, const QString& path)
{
    const QMap<int, QVariant> info = MediaTool::mediaInfo(path);
    const int duration = info.value(MediaTool::DurationMs).toInt();
    const QFileInfo file(path);
    const qint64 size = file.exists() ? file.size() : 0;
    const float charged = chargedMinutes(duration, ignoredSeconds, halfOneSeconds);
    fillRow(VideoTab, row,
            {path, file.fileName(), durationText(duration), chargedText(charged), Common::formatFileSize(size),
             QStringLiteral("%1x%2")
                 .arg(info.value(MediaTool::DisplayWidth).toInt())
                 .arg(info.value(MediaTool::DisplayHeight).toInt())});
    QTableWidget* results = table(VideoTab);
    results->item(row, 2)->setData(DurationMsRole, duration);
    results->item(row, 3)->setData(ChargedMinutesRole, double(charged));
    results->item(row, 4)->setData(FileSizeRole, size);
}

void StatisticsDialog::on_videoStatisticsButton_clicked()
{
    m_tabs[VideoTab].compute->setEnabled(false);
    if (runRows(VideoTab, [this](int row, const QString& path) { fillVideoRow(row, path); }))
        m_tabs[VideoTab].compute->setEnabled(true);
}

void StatisticsDialog::on_chargedRuleButton_clicked()
{
    VideoChargedRuleDialog dialog(this);
    dialog.setValues(ignoredSeconds, halfOneSeconds);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    ignoredSeconds = dialog.ignoredValue();
    halfOneSeconds = dialog.halfOneValue();
    updateChargedColumn();
    GlobalSettings::instance()->setValue(GlobalSettings::StatisticsIgnoredValue, QString::number(ignoredSeconds));
    GlobalSettings::instance()->setValue(GlobalSettings::StatisticsHalfOneValue, QString::number(halfOneSeconds));
}

void StatisticsDialog::updateChargedColumn()
{
    QTableWidget* results = table(VideoTab);
    for (int row = 0; row < results->rowCount(); ++row) {
        QTableWidgetItem* duration = results->item(row, 2);
        QTableWidgetItem* charged = results->item(row, 3);
        if (!duration || !charged)
            continue;
        const float minutes = chargedMinutes(duration->data(DurationMsRole).toInt(), ignoredSeconds, halfOneSeconds);
        charged->setText(chargedText(minutes));
        charged->setData(ChargedMinutesRole, double(minutes));
    }
}

// CSV

QStringList StatisticsDialog::csvRows(Tab tab) const
{
    QTableWidget* results = table(tab);
    QStringList header;
    for (int column = 0; column < results->columnCount(); ++column)
        header << Common::csvField(results->horizontalHeaderItem(column)->text());
    QStringList lines{header.join(QLatin1Char(','))};
    for (int row = 0; row < results->rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < results->columnCount(); ++column) {
            const QTableWidgetItem* item = results->item(row, column);
            fields << Common::csvField(item ? item->text() : QString(), column < 2);
        }
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString StatisticsDialog::videoTotalsLine() const
{
    QTableWidget* results = table(VideoTab);
    qint64 duration = 0;
    float charged = 0;
    qint64 size = 0;
    for (int row = 0; row < results->rowCount(); ++row) {
        const auto value = [&](int column, int role) {
            const QTableWidgetItem* item = results->item(row, column);
            return item ? item->data(role) : QVariant();
        };
        duration += value(2, DurationMsRole).toInt();
        charged += value(3, ChargedMinutesRole).toFloat();
        size += value(4, FileSizeRole).toLongLong();
    }
    return QStringList{QString(), QString(), durationText(duration), chargedText(charged),
                       Common::formatFileSize(size), QString()}
        .join(QLatin1Char(','));
}

void StatisticsDialog::exportCsv(Tab tab)
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), Common::fileFilter("CsvFileFilter"));
    if (path.isEmpty())
        return;
    QStringList lines = csvRows(tab);
    if (tab == VideoTab)
        lines << videoTotalsLine();
    const QString crlf = QStringLiteral("\r\n");
    Common::writeTextFile(path, lines.join(crlf) + crlf, QStringLiteral("UTF-8"));
}

void StatisticsDialog::on_videoExportCsvButton_clicked() { exportCsv(VideoTab); }
void StatisticsDialog::on_subtitleExportCsvButton_clicked() { exportCsv(SubtitleTab); }
void StatisticsDialog::on_wordExportCsvButton_clicked() { exportCsv(WordTab); }
