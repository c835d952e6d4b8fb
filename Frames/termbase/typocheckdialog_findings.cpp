// The findings of a spelling run: which are shown, their rows, and the verdicts on them.

#include "Frames/termbase/customtextedit.h"
#include "Frames/termbase/typocheckdialog.h"

#include "core/common_patterns.h"
#include "core/languagehelper.h"
#include "document/projectdata.h"
#include "formats/highlighthelper.h"
#include "table/subtitlemodelbase.h"
#include "ui_typocheckdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The three verdict names live in each button's "state" property, where applyVerdict reads them
// back; kSuggestion is looked for in a finding's message and decides which buttons its row offers.
const QString kAccept = QStringLiteral("accept");
const QString kReject = QStringLiteral("reject");
const QString kIgnore = QStringLiteral("ignore");
const QString kSuggestion = QStringLiteral("suggestion");
// Stored with a handled word to tell the two verdicts apart. dropHandledFindings compares only
// range and word, so either type keeps the finding from being listed again.
constexpr int kRejectType = 0;
constexpr int kIgnoreType = 2;

// Bounds are half-open, so to may equal the text's length, and an empty range passes: accepting
// one inserts the word without removing anything.
bool validRange(const QString& text, int from, int to)
{
    return from >= 0 && from <= to && to <= text.size();
}

// The service's ranges may lie outside the text; shown and compared, they are clipped to it.
QString flaggedText(const QString& text, int from, int to)
{
    // In a text of 5 characters, [3, 9) yields the last two and [7, 9) yields an empty string.
    const int start = qBound(0, from, text.size());
    return text.mid(start, qBound(start, to, text.size()) - start);
}

// Rich text folds newlines into spaces. Must run after escaping, or the inserted breaks would be
// escaped too and shown as text.
QString htmlLines(QString html)
{
    return html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

} // namespace

// Holds a line back until each requested side has answered. An early call takes nothing out of the
// maps, so it can simply be repeated after the next answer.
void TypoCheckDialog::processLineResults(int position)
{
    const bool originalIn = !m_checkOriginal || m_originalAnswers.contains(position);
    const bool translationIn = !m_checkTranslation || m_translationAnswers.contains(position);
    if (!originalIn || !translationIn)
        return;
    // Taking removes the answers, so a line's findings are listed once. A side that was not
    // requested has no entry and yields an empty list.
    QList<SpellFinding> original = m_originalAnswers.take(position);
    QList<SpellFinding> translation = m_translationAnswers.take(position);
    if (original.isEmpty() && translation.isEmpty())
        return;
    const SubCtx::SubtitleDialog line = lineAt(position);
    dropHandledFindings(original, line.ext.originalSpelling, line.ext.original);
    dropHandledFindings(translation, line.ext.translationSpelling, line.ext.translation);
    addFindings(position, line.ext.original, original, termWords(Side::Original), line);
    addFindings(position, line.ext.translation, translation, termWords(Side::Translation), line);
}

QSet<QString> TypoCheckDialog::termWords(Side side) const
{
    // Without a set the result is empty, and insideTermWord then filters nothing.
    const QSet<QString>* words = side == Side::Original ? m_confirmedTermWords : m_termTranslations;
    return words ? *words : QSet<QString>();
}

// Removes findings the user has already rejected or ignored on this line. Range and word must both
// match, the word being the one verdictWidget stores: the replacement for a finding with a
// suggestion, the flagged text for one without. An entry for [4, 7) therefore leaves a finding at
// [6, 9) alone, even when the words are equal.
void TypoCheckDialog::dropHandledFindings(QList<SpellFinding>& findings,
                                          const QList<SubCtx::SpellWord>& handled,
                                          const QString& text)
{
    for (const SubCtx::SpellWord& entry : handled) {
        for (int i = 0; i < findings.size(); ++i) {
            const SpellFinding& finding = findings.at(i);
            if (finding.from != entry.from || finding.to != entry.to)
                continue;
            const bool sameSuggestion = finding.message.contains(kSuggestion)
                && entry.word == finding.replacement;
            if (sameSuggestion || flaggedText(text, finding.from, finding.to) == entry.word) {
                findings.removeAt(i);
                // The removal leaves the finding reference dangling and the index one too far, so
                // the inner loop has to end here. Each entry thus drops at most one finding.
                break;
            }
        }
    }
}

// Tells whether the flagged text is covered by a term found in the line. The line is split by the
// term words, ignoring case and matching whole words, and the flagged text is then compared with
// each matched run by content, not by position.
bool TypoCheckDialog::insideTermWord(const QString& text, const QString& flagged,
                                     const QSet<QString>& words)
{
    if (words.isEmpty())
        return false;
    HighlightHelper::HighlightCondition condition;
    condition.keywords = words.values();
    condition.wholeWord = true;
    condition.caseSensitive = false;
    condition.type = 1;
    const bool notWords = LanguageHelper::isNotWordSequence(flagged);
    const auto runs = HighlightHelper::splitByConditions(text, {condition});
    for (const auto& run : runs) {
        // Runs with 0 are stretches that no condition matched.
        if (run.second == 0)
            continue;
        if (run.first.contains(flagged, Qt::CaseInsensitive))
            return true;
        // With notWords set, flagged text that merely begins or ends with a term counts as covered
        // too: a matched run AB covers ABC and CAB, but not CABD.
        if (notWords
            && (flagged.startsWith(run.first, Qt::CaseInsensitive)
                || flagged.endsWith(run.first, Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

void TypoCheckDialog::addFindings(int position, const QString& text, QList<SpellFinding> findings,
                                  const QSet<QString>& words, const SubCtx::SubtitleDialog& line)
{
    for (const SpellFinding& finding : qAsConst(findings)) {
        if (!insideTermWord(text, flaggedText(text, finding.from, finding.to), words))
            addResultRow(position, text, finding, line);
    }
}

// The three pieces are cut from the raw text and escaped one by one, because from and to count raw
// characters. Escaping the whole text first would lengthen it and move the marked stretch.
QString TypoCheckDialog::errorTextHtml(const QString& text, int from, int to)
{
    const int start = qBound(0, from, text.size());
    const int end = qBound(start, to, text.size());
    return htmlLines(text.left(start).toHtmlEscaped() + QStringLiteral("<font color='#ff4844'>")
                     + text.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</font>")
                     + text.mid(end).toHtmlEscaped());
}

// Escaped first, so that only the service's suggestion marks become markup.
QString TypoCheckDialog::suggestionHtml(const QString& flagged, const QString& replacement,
                                        const QString& message)
{
    // A flagged "thier" with the replacement "their" and the message "typo" reads "thier :
    // their(typo)".
    QString html = (flagged + QStringLiteral(" : ") + replacement + QLatin1Char('(') + message
                    + QLatin1Char(')'))
                       .toHtmlEscaped();
    html.replace(QStringLiteral("&lt;suggestion&gt;"), QStringLiteral("<font color='#eeee00'>"));
    html.replace(QStringLiteral("&lt;/suggestion&gt;"), QStringLiteral("</font>"));
    return htmlLines(html);
}

void TypoCheckDialog::addResultRow(int position, const QString& text, const SpellFinding& finding,
                                   const SubCtx::SubtitleDialog& line)
{
    // Rows are added only while the step timer runs; findings worked out after it has stopped are
    // dropped.
    if (!m_stepTimer.isActive())
        return;
    QTableWidget* table = ui->resultTable;
    const int row = table->rowCount();
    table->insertRow(row);

    // applyVerdict reads this number back from the cell and finds the stored line through
    // storedLineForNumber, so the two must count alike. With a number base of 101, position 4
    // shows 105.
    const int number = allPartsMode() ? position + 1
                                      : position + (m_model ? m_model->rowNumberBase() : 1);
    auto* numberItem = new QTableWidgetItem(QString::number(number));
    numberItem->setTextAlignment(Qt::AlignCenter);
    // A copy of the line as it was when the row was added. Verdicts don't use it: they fetch the
    // stored line afresh.
    numberItem->setData(LineRole, QVariant::fromValue(line));
    table->setItem(row, 0, numberItem);
    table->setItem(row, 1, new QTableWidgetItem);
    table->setItem(row, 2, new QTableWidgetItem);

    // Created without a parent: setCellWidget passes ownership to the table, which deletes the
    // label along with its row.
    auto* textLabel = new QLabel(errorTextHtml(text, finding.from, finding.to));
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setWordWrap(true);
    table->setCellWidget(row, 1, textLabel);

    auto* suggestion = new CustomTextEdit(table);
    suggestion->setReadOnly(true);
    suggestion->setHtml(suggestionHtml(flaggedText(text, finding.from, finding.to),
                                       finding.replacement, finding.message));
    suggestion->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setCellWidget(row, 2, suggestion);

    table->setCellWidget(row, 3, verdictWidget(text, finding));
    // Done once the cell widgets are in place, since the row's height is taken from them.
    table->resizeRowToContents(row);
    updateResultCount();
}

// Builds the buttons of one row and keeps the finding in the widget's properties, the only place
// applyVerdict reads it from. shiftFollowingFindings rewrites "text", "from" and "to" there when
// another finding's correction moves this one.
QWidget* TypoCheckDialog::verdictWidget(const QString& text, const SpellFinding& finding)
{
    auto* widget = new QWidget;
    widget->setProperty("from", finding.from);
    widget->setProperty("to", finding.to);
    widget->setProperty("text", text);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight);

    QPushButton* accept = verdictButton(tr("accept"), kAccept);
    connect(accept, &QPushButton::clicked, this, &TypoCheckDialog::acceptBtn);
    // Without a suggestion there is nothing to put into the text, so accept is hidden and the
    // second button offers ignore instead of reject.
    const bool suggests = finding.message.contains(kSuggestion);
    QPushButton* second = suggests ? verdictButton(tr("reject"), kReject)
                                   : verdictButton(tr("ignore"), kIgnore);
    connect(second, &QPushButton::clicked, this, &TypoCheckDialog::rejectBtn);
    accept->setVisible(suggests);
    // The word that accept inserts, or that reject and ignore record for dropHandledFindings to
    // compare.
    widget->setProperty("word", suggests ? finding.replacement
                                         : flaggedText(text, finding.from, finding.to));
    layout->addWidget(accept);
    layout->addWidget(second);
    return widget;
}

QPushButton* TypoCheckDialog::verdictButton(const QString& caption, const QString& state)
{
    auto* button = new QPushButton(caption);
    button->setFixedSize(80, 28);
    // The verdict is read from this property, as the caption changes with the interface language.
    button->setProperty("state", state);
    return button;
}

// Both slots lead to applyVerdict, which tells the verdicts apart by the button's state. A call
// that doesn't come from a button's signal gives a null pointer and ends there.
void TypoCheckDialog::acceptBtn()
{
    applyVerdict(qobject_cast<QPushButton*>(sender()));
}

void TypoCheckDialog::rejectBtn()
{
    applyVerdict(qobject_cast<QPushButton*>(sender()));
}

// Turns a shown line number back into the stored line. On false, line is left untouched.
bool TypoCheckDialog::storedLineForNumber(int number, SubCtx::SubtitleDialog& line) const
{
    if (allPartsMode() && m_projectData && m_projectData->partCount() > 1) {
        const QList<ProjectPart> parts = m_projectData->parts();
        for (const ProjectPart& part : parts) {
            const QList<SubCtx::SubtitleDialog>& lines = part.data.primaryPart.dialogs;
            // Passes over parts that end before the number, which relies on the parts being in
            // ascending order. With 10 lines from row 1 and the next part starting at row 11,
            // number 14 skips the first part and gets index 3 in the second.
            if (part.firstRow + lines.size() - 1 < number)
                continue;
            const int index = number - part.firstRow;
            if (index < 0 || index >= lines.size())
                return false;
            line = lines.at(index);
            return true;
        }
        return false;
    }
    if (!m_model || m_model->rowCount() == 0)
        return false;
    // The first line's index is the number of row 0: if it is 101, number 105 is row 4.
    const int row = number - m_model->dialogAt(0).index;
    if (row < 0 || row >= m_model->rowCount())
        return false;
    line = m_model->dialogAt(row);
    return true;
}

// Searched rather than read from the widget's position, which holds only once laid out.
int TypoCheckDialog::rowOfVerdict(const QWidget* widget) const
{
    for (int row = 0; row < ui->resultTable->rowCount(); ++row) {
        if (ui->resultTable->cellWidget(row, 3) == widget)
            return row;
    }
    return -1;
}

// Carries out one verdict: asks for permission, finds the stored line again, changes the text or
// records the handled word, hands the line over and removes the row. Each early return comes
// before the line is handed over, so the project stays as it was and the row remains.
void TypoCheckDialog::applyVerdict(QPushButton* button)
{
    if (!button || !button->parentWidget())
        return;
    // The answer must reach m_permitted before emit returns. Over a queued connection the next
    // line would test an earlier answer.
    emit chkProjectPermission();
    if (!m_permitted)
        return;
    QWidget* widget = button->parentWidget();
    QTableWidget* table = ui->resultTable;
    const int row = rowOfVerdict(widget);
    QTableWidgetItem* numberItem = row >= 0 ? table->item(row, 0) : nullptr;
    if (!numberItem)
        return;
    const int number = numberItem->text().toInt();
    SubCtx::SubtitleDialog line;
    if (number < 0 || !storedLineForNumber(number, line))
        return;

    // The checked text carries no override blocks, so it is compared with a stripped copy, while
    // line keeps its blocks for the edit. If the line has been changed since the check, neither
    // side matches and the verdict is dropped.
    SubCtx::SubtitleDialog plain = line;
    plain.removeAssTags();
    const QString checked = widget->property("text").toString();
    const bool translationSide = checked == plain.ext.translation;
    if (!translationSide && checked != plain.ext.original)
        return;
    // A reference into line, so the replacement below ends up in the copy that is emitted.
    QString& stored = translationSide ? line.ext.translation : line.ext.original;
    const int from = widget->property("from").toInt();
    const int to = widget->property("to").toInt();
    const QString word = widget->property("word").toString();
    const QString state = button->property("state").toString();

    if (state == kAccept) {
        if (!validRange(checked, from, to) || !replaceOutsideBlocks(stored, from, to, word))
            return;
        // Replacing the 5 characters of [4, 9) with a word of 3 gives -2.
        const int delta = word.size() - (to - from);
        if (delta != 0)
            shiftFollowingFindings(row, checked, QString(checked).replace(from, to - from, word),
                                   from, delta);
    } else {
        QList<SubCtx::SpellWord>& handled =
            translationSide ? line.ext.translationSpelling : line.ext.originalSpelling;
        const SubCtx::SpellWord entry{from, to, state == kReject ? kRejectType : kIgnoreType, word};
        // Keeps an equal entry from being stored twice.
        if (!handled.contains(entry))
            handled.append(entry);
    }

    // Keeps the table's own signals quiet while the page takes the line and the row goes. The
    // removal stands last because the widget and the button belong to the row.
    const QSignalBlocker blocker(table);
    emit modifyProjectData({line});
    table->removeRow(row);
}

bool TypoCheckDialog::replaceOutsideBlocks(QString& stored, int from, int to, const QString& word)
{
    // storedAt[i]: where character i of the text without blocks stands in the stored text.
    QVector<int> storedAt;
    // With a block of five characters in front of "Hi", storedAt holds 5 and 6.
    storedAt.reserve(stored.size());
    int next = 0;
    auto blocks = Common::kAssOverridePattern.globalMatch(stored);
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        for (; next < block.capturedStart(); ++next)
            storedAt.append(next);
        next = block.capturedEnd();
    }
    for (; next < stored.size(); ++next)
        storedAt.append(next);

    if (from < 0 || from > to || to > storedAt.size())
        return false;
    // A range starting at the very end of the text has no character to look up, so the word is
    // appended to the stored text.
    const int start = from < storedAt.size() ? storedAt.at(from) : stored.size();
    // Measured from the last character inside the range, not the first one after it, so a block
    // right behind the word stays out. For "ab", a five-character block and "c", storedAt is 0, 1,
    // 7, and [0, 2) ends at 2 instead of 7.
    const int end = from == to ? start : storedAt.at(to - 1) + 1;
    // A longer stored span means a block lies within the range. In the same example [1, 3) spans 1
    // to 8, seven characters for two, and is refused.
    if (end - start != to - from)
        return false;
    stored.replace(start, end - start, word);
    return true;
}

// Walks from the row downwards and then upwards, bringing neighbours in line with the corrected
// text. It relies on the findings of one text standing in adjacent rows, as addFindings adds them,
// and each walk stops at the first row with another text.
void TypoCheckDialog::shiftFollowingFindings(int row, const QString& oldText,
                                             const QString& newText, int from, int delta)
{
    QTableWidget* table = ui->resultTable;
    auto visit = [&](int other) {
        QWidget* widget = table->cellWidget(other, 3);
        if (!widget || widget->property("text").toString() != oldText)
            return false;
        widget->setProperty("text", newText);
        // Only findings that start behind the corrected one move: with from 4 and delta -2, [12,
        // 15) becomes [10, 13), while [0, 3) stays.
        if (from < widget->property("from").toInt()) {
            widget->setProperty("from", widget->property("from").toInt() + delta);
            widget->setProperty("to", widget->property("to").toInt() + delta);
        }
        return true;
    };
    // The work is done by visit in the loop condition, hence the empty body.
    for (int other = row + 1; other < table->rowCount() && visit(other); ++other) {
    }
    for (int other = row - 1; other >= 0 && visit(other); --other) {
    }
}
