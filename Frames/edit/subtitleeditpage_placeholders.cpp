// Names left in the original script inside translations: listed into an exchange file laid out
// like a text term base, and replaced back from such a file in one undo step.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/subctx_overridetags.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_filechooser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUndoStack>
#include <QUrl>

namespace {

// Collects the pieces of the translations that match a pattern and writes them to a text file, and
// reads such a file back as search and replacement pairs that are run over the translations. The
// two directions share only the file's layout: exchangeText writes the blocks that
// replacementPairs takes apart, and the user edits the second line of a block in between.
// Extracting leaves the table as it is; replacing gathers changed copies of the lines and hands
// them to one undo command.
QString textFileFilter()
{
    return QCoreApplication::translate("Application", "TextFileFilter");
}

QString placeholderPattern(const QString& languageCode)
{
    // The resource is a JSON object that maps a language code to a regular expression. Broken JSON
    // or an unknown code ends in an empty pattern, which matches only empty text, and
    // placeholdersIn drops that.
    const QJsonObject patterns =
        QJsonDocument::fromJson(Common::readTextFile(QStringLiteral(":/regex/name_list.re")).toUtf8())
            .object();
    return patterns.value(languageCode).toString();
}

QStringList placeholdersIn(const SubtitleModelBase& model, const QRegularExpression& pattern)
{
    // The list keeps the order of first appearance, while the set answers quickly whether a text
    // was already met.
    QStringList found;
    QSet<QString> seen;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model.dialogPointer(row);
        if (!line)
            continue;
        // A copy is stripped of its tags, so a match cannot run into tag code and the table's line
        // keeps its tags.
        QString text = line->ext.translation;
        SubCtx::replaceAssTags(text, QString());
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            // Trimming comes before the test for duplicates: "Tom" and "Tom " are listed once, and
            // a match of blanks alone is dropped.
            const QString placeholder = matches.next().captured().trimmed();
            if (!placeholder.isEmpty() && !seen.contains(placeholder)) {
                seen.insert(placeholder);
                found << placeholder;
            }
        }
    }
    return found;
}

QString exchangeText(const QStringList& placeholders)
{
    // "Tom" becomes the lines "Tom", "Tom" and an empty one: the text to look for, its
    // replacement, and the end of the block. Unedited, such a block replaces the text by itself.
    QString text;
    for (const QString& placeholder : placeholders)
        text += placeholder + QLatin1String("\r\n") + placeholder + QLatin1String("\r\n\r\n");
    return text;
}

// Files edited on Linux come back with bare line feeds, which would otherwise give no pairs.
QList<QPair<QString, QString>> replacementPairs(const QString& fileText)
{
    // Two or more line breaks in a row end a block, so "A, B, empty line, C, D" gives the pairs A
    // to B and C to D. Lines after a block's second are ignored.
    static const QRegularExpression blockBreak(QStringLiteral("(\r?\n){2,}"));
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    QList<QPair<QString, QString>> pairs;
    for (const QString& block : fileText.split(blockBreak, Qt::SkipEmptyParts)) {
        const QStringList parts = block.split(lineBreak);
        // An empty placeholder would be put between every two characters.
        if (parts.size() >= 2 && !parts.at(0).isEmpty())
            pairs << qMakePair(parts.at(0), parts.at(1));
    }
    return pairs;
}

} // namespace

void SubtitleEditPage::on_extractPlaceholdersButton_clicked()
{
    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    if (languages.translationLanguage == -1) {
        m_host->inform(tr("There is no target language, extract failed!"), this);
        return;
    }
    LanguageInfo original;
    if (!LanguageHelper::instance()->findById(languages.originalLanguage, &original))
        return;
    // The pattern follows the original language, not the target one, since the search is for text
    // left over from the original.
    const QRegularExpression pattern(placeholderPattern(original.code));
    const QString text = exchangeText(placeholdersIn(*ui->subtitleTable->subtitleModel(), pattern));

    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = this;
    request.filter = textFileFilter();
    const QStringList chosen = m_host->chooseFiles(request);
    // A cancelled dialog may come back as an empty list or as one empty path; both end without a
    // message.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString path = chosen.first();
    // The byte order mark lets text editors recognise the file as UTF-8.
    if (!Common::writeFile(path, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8())) {
        m_host->inform(QCoreApplication::translate(
                           "Application", "File written failed! Please delete app data directory."),
                       this);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SubtitleEditPage::on_replacePlaceholdersButton_clicked()
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::OpenFile;
    request.parent = this;
    request.filter = textFileFilter();
    const QStringList chosen = m_host->chooseFiles(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QList<QPair<QString, QString>> pairs = replacementPairs(Common::readTextFile(chosen.first()));
    if (pairs.isEmpty())
        return;

    const SubtitleModelBase& model = *ui->subtitleTable->subtitleModel();
    // Both lists grow together: the changed line at one index belongs to the row at the same
    // index.
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model.dialogPointer(row);
        if (!line)
            continue;
        QString translation = line->ext.translation;
        // The pairs run one after the other on the same text, so their order counts: with A to B
        // followed by B to C, an "A" ends as "C".
        for (const auto& pair : pairs)
            translation.replace(pair.first, pair.second, Qt::CaseInsensitive);
        // Unchanged lines stay out of the command, and if no line changed there is no undo step at
        // all.
        if (translation == line->ext.translation)
            continue;
        SubCtx::SubtitleDialog changed = *line;
        changed.ext.translation = translation;
        rows << row;
        lines << changed;
    }
    if (rows.isEmpty())
        return;
    // The stack takes ownership of the command and runs its redo within push, so the table has
    // changed before the message appears.
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, this));
    m_host->inform(tr("Replace completed!"), this);
}
