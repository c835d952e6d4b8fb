/*
 * Moves term bases between Excel sheets and memory, five fields a term. For reading, headerColumns
 * can suggest a column mapping from the header row, the caller sets it, and `read` then walks the
 * rows through an XlsxWorkbookReader. Writing does not use the mapping: libxlsxwriter builds a new
 * workbook under a temporary name, which then takes the target's place. The field numbers 0 to 4
 * tie together the mapping, the headers and the columns written.
 */
#include "termbase/xlsxtermbaseparser.h"

#include "termbase/xlsxworkbookreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <cstdio>

namespace {

const int kFieldCount = 5;

// The numbers follow the order of a mapping and of the header texts; changing one order means
// changing all of them. A term's objection has no number, so a sheet neither holds nor restores
// it.
QString* fieldOf(TBCtx::Term& term, int field)
{
    switch (field) {
    case 0:
        return &term.originalText;
    case 1:
        return &term.translateText;
    case 2:
        return &term.category;
    case 3:
        return &term.remark;
    default:
        return &term.reference;
    }
}

// The macro only marks the keys for the translation tools; the text is looked up at run time, in
// the language then in use.
const char* const kHeaderKeys[kFieldCount] = {
    QT_TRANSLATE_NOOP("Application", "TermOriginal"),
    QT_TRANSLATE_NOOP("Application", "TermTranslation"),
    QT_TRANSLATE_NOOP("Application", "TermExplanation"),
    QT_TRANSLATE_NOOP("Application", "TermExpression"),
    QT_TRANSLATE_NOOP("Application", "TermReference")};

// The header a sheet written in the Chinese interface has.
const char* const kChineseHeaders[kFieldCount] = {"术语原文", "术语译文", "术语解释", "完整表达",
                                                  "查询出处"};

// The columns a header row may name; those the languages dialog offers.
const int kHeaderColumns = 10;

QStringList headerTexts()
{
    QStringList texts;
    for (const char* key : kHeaderKeys)
        texts << QCoreApplication::translate("Application", key);
    return texts;
}

// The field a header cell names, -1 for none: the header of any interface language this
// program writes, its untranslated key included.
int fieldOfHeader(const QString& cell)
{
    const QString text = cell.trimmed();
    for (int field = 0; field < kFieldCount; ++field) {
        for (const QString& name : {QString::fromLatin1(kHeaderKeys[field]),
                                    QCoreApplication::translate("Application", kHeaderKeys[field]),
                                    QString::fromUtf8(kChineseHeaders[field])}) {
            // Fields are tried in order, so a text that would name two of them counts for the
            // earlier one.
            if (text.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        }
    }
    return -1;
}

bool writeRow(lxw_worksheet* sheet, int row, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column) {
        // The library refuses a string of more than 32767 characters, which fails the whole write
        // and keeps the old file. An empty text without a format writes no cell and is no error.
        if (worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                   texts.at(column).toUtf8().constData(), nullptr)
            != LXW_NO_ERROR)
            return false;
    }
    return true;
}

// The whole workbook into the file; false when any part failed.
bool writeWorkbook(const TBCtx::TermBase& base, const QString& path)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    bool ok = sheet && writeRow(sheet, 0, headerTexts())
        && worksheet_set_column(sheet, 0, kFieldCount - 1, 30, nullptr) == LXW_NO_ERROR;
    // The library counts rows from 0 and the reader from 1: index 1 here is row 2 there, the first
    // row `read` looks at.
    int row = 1;
    for (const TBCtx::Term& term : base.terms()) {
        if (!ok)
            break;
        ok = writeRow(sheet, row++,
                      {term.originalText, term.translateText, term.category, term.remark,
                       term.reference});
    }
    // Closing frees the workbook whatever happened before.
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    return ok && closed;
}

} // namespace

void XlsxTermBaseParser::setColumnMapping(const QList<int>& mapping)
{
    // The length is the only check; `read` relies on it when it indexes the mapping by field.
    if (mapping.size() == kFieldCount)
        m_columnMapping = mapping;
}

QList<int> XlsxTermBaseParser::headerColumns(const QString& path)
{
    XlsxWorkbookReader workbook;
    if (!workbook.open(path))
        return {};
    QList<int> columns;
    for (int field = 0; field < kFieldCount; ++field)
        columns << 0;
    // Going from right to left lets the leftmost match win: if columns 6 and 2 both name the
    // original, 6 is stored first and 2 then replaces it.
    for (int column = kHeaderColumns; column >= 1; --column) {
        const int field = fieldOfHeader(workbook.cellText(1, column));
        if (field >= 0)
            columns[field] = column;
    }
    if (columns.at(0) == 0 || columns.at(1) == 0)
        return {};
    return columns;
}

bool XlsxTermBaseParser::read(const QString& path, TBCtx::TermBase& base)
{
    setLastNote({});
    // A file that does not exist reads as a base without terms, not as a failure.
    if (!QFileInfo::exists(path))
        return true;
    XlsxWorkbookReader workbook;
    if (!workbook.open(path)) {
        setLastNote(workbook.tooLarge()
                        ? QCoreApplication::translate(
                              "XlsxTermBaseParser",
                              "A part of this workbook unpacks to more than %1 MB, far more than "
                              "a term base holds; the file was not read.")
                              .arg(XlsxWorkbookReader::kMaxPartSize / (1024 * 1024))
                        : QCoreApplication::translate("XlsxTermBaseParser",
                                                      "The file is no Excel workbook (.xlsx)."));
        return false;
    }
    for (int row = 2;; ++row) {
        TBCtx::Term term;
        for (int field = 0; field < kFieldCount; ++field) {
            const int column = m_columnMapping.at(field);
            if (column != 0)
                *fieldOf(term, field) = workbook.cellText(row, column);
        }
        // The first row without an original text ends the list, and rows past the sheet's last one
        // read as empty, so the loop always stops. With originals in rows 2, 3 and 5, the last is
        // not reached.
        if (term.originalText.isEmpty())
            break;
        base.addTerm(term);
    }
    return true;
}

// The library writes a new file by itself; it goes to a free name beside the target and
// replaces the target only once it is whole.
void XlsxTermBaseParser::write(const TBCtx::TermBase& base, const QString& path)
{
    setLastWriteOk(false);
    if (path.isEmpty())
        return;
    // The name lies in the target's own folder, so the rename stays within one file system. On an
    // early return the object removes its file again.
    QTemporaryFile reserved(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!reserved.open())
        return;
    // The replaced file keeps its permissions; a new one gets those of a plain new file.
    reserved.setPermissions(QFile::exists(path)
                                ? QFile::permissions(path)
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                    | QFile::ReadOther);
    // Only the name is needed from here on; the library opens the file by itself.
    reserved.close();
    if (!writeWorkbook(base, reserved.fileName()))
        return;
    // Until this succeeds the target keeps its old content, and success is reported only
    // afterwards.
    if (std::rename(QFile::encodeName(reserved.fileName()).constData(),
                    QFile::encodeName(path).constData())
        != 0)
        return;
    setLastWriteOk(true);
}
