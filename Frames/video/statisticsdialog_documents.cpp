// The subtitle and document tabs of the statistics tool.

#include "Frames/video/statisticsdialog.h"

#include "document/subctx.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <memory>

// Fills one row with the path, file name, number of lines and time span of a subtitle file. When
// no parser fits the file, the document stays empty and the row shows 0 lines and a span of 0.
void StatisticsDialog::fillSubtitleRow(int row, const QString& path)
{
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
    QString text;
    Encoding::readFileAuto(path, text);
    SubCtx::SubtitleData document;
    if (parser)
        parser->parse(text, document);
    // A project of several parts counts its first part only.
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    int earliest = 0;
    int latest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const SubCtx::SubtitleDialog& line = lines.at(i);
        // Lines may be unsorted, and a line may end before it starts. Lines of 5000 to 3000 and
        // 6000 to 8000 give 3000 as earliest and 8000 as latest, a span of 5000 with the gap
        // included. The first line sets both bounds, since an initial 0 would otherwise stay the
        // earliest.
        const auto [low, high] = std::minmax(line.start, line.end);
        earliest = i == 0 ? low : std::min(earliest, low);
        latest = i == 0 ? high : std::max(latest, high);
    }
    fillRow(SubtitleTab, row,
            {path, QFileInfo(path).fileName(), QString::number(lines.size()), durationText(latest - earliest)});
}

void StatisticsDialog::on_subtitleStatisticsButton_clicked()
{
    runRows(SubtitleTab, [this](int row, const QString& path) { fillSubtitleRow(row, path); });
}

// Returns the counts even when the reading failed; complete tells the difference and may be null.
DocumentStatistics StatisticsDialog::computeDocumentStatistics(const QString& path, bool* complete)
{
    DocumentStatistics statistics;
    const bool read = DocxStatisticsReader::read(path, statistics);
    if (complete)
        *complete = read;
    return statistics;
}

void StatisticsDialog::fillWordRow(int row, const QString& path, QStringList& failures)
{
    bool complete = false;
    const DocumentStatistics counts = computeDocumentStatistics(path, &complete);
    if (!complete)
        failures << tr("Some counts of %1 could not be read.").arg(QFileInfo(path).fileName());
    QStringList texts{path, QFileInfo(path).fileName()};
    // The order here is the order of the columns after path and name.
    for (int value : {counts.pages, counts.words, counts.charsWithSpaces, counts.charsWithoutSpaces, counts.paragraphs,
                      counts.lines, counts.asianChars})
        texts << QString::number(value);
    fillRow(WordTab, row, texts);
}

void StatisticsDialog::on_wordStatisticsButton_clicked()
{
    QPushButton* compute = m_tabs[WordTab].compute;
    compute->setEnabled(false);
    QStringList failures;
    const bool alive = runRows(WordTab, [&](int row, const QString& path) {
        m_wordMsgLabel->setText(tr("Compute statistics for %1/%2...").arg(row + 1).arg(list(WordTab)->count()));
        fillWordRow(row, path, failures);
    });
    // On false neither the label nor the button is touched any more.
    if (!alive)
        return;
    // What could not be read stays in view once the run is over.
    m_wordMsgLabel->setText(failures.join(QLatin1Char('\n')));
    compute->setEnabled(true);
}
