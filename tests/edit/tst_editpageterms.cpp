// The edit page's term panel: local and cloud term bases, their terms, the project's record of
// them, the status poll, highlights and matched terms. Term files are real TBX, text and XLSX
// files; cloud calls go to the loopback stand-in service; every dialog is scripted.

#include "Frames/checker/checkerrordialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termbaseitemwidget.h"
#include "Frames/termbase/termbaselanguagesedit.h"
#include "Frames/termbase/termbasesdialog.h"
#include "Frames/termbase/termconflictprocessdialog.h"
#include "Frames/termbase/termeditdialog.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "formats/zvuparser.h"
#include "net/websocketclient.h"
#include "project/projectmanage.h"
#include "table/subtitletableview.h"
#include "termbase/termbaseparserbase.h"
#include "tests/support/catchrealboxes.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"
#include "tests/support/editpagetesthost.h"
#include "tests/support/namedchild.h"
#include "tests/support/workbookfixture.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/wordshighlightdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;
using Dialog = EditPageHost::Dialog;
using Script = std::function<int(QDialog*)>;

// Upper limit in milliseconds for the waits on replies, frames and windows. The QTRY macros return
// as soon as their condition holds, so the size of this value costs time in a failing run and not
// in a passing one.
constexpr int kWaitMs = 10000;

// Derives from the real dialog class, so its widgets, presets and checks are the ones under test,
// and replaces just the modal loop. The page's call to exec() runs the script at once, and the
// script's return value becomes the dialog's answer.
template <typename Base>
class Scripted : public Base {
public:
    // The script comes first so that whatever follows can be forwarded unchanged to the dialog's
    // own constructor. For example, Scripted<TermEditDialog>(script, 0, parent) builds
    // TermEditDialog(0, parent).
    template <typename... Args>
    explicit Scripted(Script script, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_script(std::move(script))
    {
    }
    // A dialog without a script counts as cancelled. Calling an empty std::function would throw,
    // and a real exec() would block the run while waiting for a user.
    int exec() override { return m_script ? m_script(this) : QDialog::Rejected; }

private:
    Script m_script;
};

// Answers the page in place of a user. What the page shows is appended to the record lists, while
// chosen files and dialog scripts are queues that a test fills beforehand and the page empties
// from the front. Answers must therefore be queued in the order in which the page will ask.
class ScriptedHost : public EditPageHost {
public:
    // Every request gets the same answer, -1, so tests check the text of a box and cannot steer
    // the page through its buttons.
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        return -1;
    }
    // Opening and saving share one queue, and each call takes one path from its front. Loading
    // c.txt thus needs two entries, the source and then the .tbx target. An empty queue gives an
    // empty list, which stands for a cancelled chooser.
    QStringList chooseFiles(const Common::FileChooserRequest& request) override
    {
        filters << request.filter;
        captions << request.caption;
        return files.isEmpty() ? QStringList() : QStringList{files.takeFirst()};
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    // The page makes its conflict page before a test can script it, so it is answered here.
    int execDialog(QDialog* dialog) override
    {
        // The conflict is recorded by its original text and then turned down, so a test can tell a
        // conflict shown at once from one that did not open this dialog.
        if (auto* conflict = qobject_cast<TermConflictProcessDialog*>(dialog)) {
            conflicts << conflict->term().originalText;
            return QDialog::Rejected;
        }
        return EditPageHost::execDialog(dialog);
    }
    // A script is bound when the dialog is created, not when it is executed. It has to be queued
    // before the page asks for the dialog, and creating the dialog uses it up even if exec() does
    // not follow.
    QWidget* createDialog(Dialog dialog, QWidget* parent) override
    {
        // operator[] adds an empty list for a kind that has no queue yet, so an unscripted dialog
        // arrives here with an empty Script and is later answered as cancelled.
        const Script script = scripts[dialog].isEmpty() ? Script() : scripts[dialog].takeFirst();
        switch (dialog) {
        case Dialog::TermBaseLanguages:
            return new Scripted<TermBaseLanguagesEdit>(script, parent);
        case Dialog::TermBases:
            return new Scripted<TermBasesDialog>(script, parent);
        // The two term dialogs differ in their first constructor argument: 0 for adding a term and
        // 1 for editing one.
        case Dialog::TermAdd:
            return new Scripted<TermEditDialog>(script, 0, parent);
        case Dialog::TermEdit:
            return new Scripted<TermEditDialog>(script, 1, parent);
        // Other kinds are built by the real host and their exec() is not replaced. A script queued
        // for one of them is taken from the queue above but has no effect.
        default:
            return EditPageHost::createDialog(dialog, parent);
        }
    }

    QStringList boxes;
    QStringList toasts;
    // Answers for the file chooser, used from the front. The record lists around it only grow,
    // until init() replaces the whole host.
    QStringList files;
    QStringList filters;
    QStringList captions;
    QStringList conflicts;
    // One first-in, first-out queue for each kind of dialog. Scripts for different kinds do not
    // depend on each other's order.
    QMap<Dialog, QList<Script>> scripts;
};

// A term file as "original<TAB>translation" lines, in the format of its suffix (English to
// Chinese); a file of another suffix, or whose first line is "broken", gets the lines as they are.
void writeTermFile(const QString& path, const QStringList& lines)
{
    const bool termFile = path.endsWith(QLatin1String(".tbx")) || path.endsWith(QLatin1String(".txt"))
        || path.endsWith(QLatin1String(".xlsx"));
    // value(0) yields an empty string for an empty list, so writing no lines to "a.tbx" produces a
    // valid term base without terms and does not count as broken.
    if (!termFile || lines.value(0) == QLatin1String("broken")) {
        QFile file(path);
        // QVERIFY returns from this helper alone. The calling test carries on after a failure
        // here, although the failure is still reported.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toUtf8());
        return;
    }
    TBCtx::TermBase base;
    base.originalLanguage = 0;
    base.translationLanguage = 16;
    // Each line is cut at its tab: "harbour\t港口" gives both texts, "bay\t" gives an empty
    // translation and "\tonly" an empty original. The highlight test relies on such half-empty
    // terms.
    for (const QString& line : lines) {
        TBCtx::Term term;
        term.originalText = line.section('\t', 0, 0);
        term.translateText = line.section('\t', 1, 1);
        base.addTerm(term);
    }
    // The suffix of the path picks the format, through the same parser factory that the read-back
    // helper uses.
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(path));
    parser->write(base, path);
    QVERIFY(parser->lastWriteOk());
}

// Reads from the disk and not from the page's rows, so a test can tell a change that was written
// out from one that exists only in memory.
QStringList originalsInFile(const QString& path)
{
    TBCtx::TermBase base;
    TermBaseParserBase::create(TermBaseParserBase::typeOfFile(path))->read(path, base);
    QStringList originals;
    for (const TBCtx::Term& term : base.terms())
        originals << term.originalText;
    return originals;
}

// Content and modification time of a file at one moment. Comparing both means that a rewrite with
// identical bytes still counts as a change when it moves the time, which is how tests show that a
// file was left alone.
struct FileStamp {
    explicit FileStamp(const QString& path)
        : bytes(readAll(path))
        , modified(QFileInfo(path).lastModified())
    {
    }
    // A file that cannot be opened gives an empty array, so by its bytes alone it looks the same
    // as an empty file.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool operator==(const FileStamp& other) const
    {
        return bytes == other.bytes && modified == other.modified;
    }
    QByteArray bytes;
    QDateTime modified;
};

// The language dialog's own OK: both checks run and the languages are stored only on passing.
Script pressOk(std::function<void(TermBaseLanguagesEdit*)> fill = {})
{
    // The fill function is captured by value, because the script runs long after pressOk() has
    // returned. The cast holds as long as the script is queued under TermBaseLanguages.
    return [fill](QDialog* dialog) {
        auto* languages = static_cast<TermBaseLanguagesEdit*>(dialog);
        if (fill)
            fill(languages);
        // The slot is invoked by name and runs before the call returns. A refused check leaves
        // result() at its initial 0, which is Rejected, so the script reports what the dialog
        // decided and not what the test hoped for.
        QMetaObject::invokeMethod(languages, "on_okButton_clicked");
        return languages->result();
    };
}

// Unlike pressOk(), this answers Accepted without running the dialog's own OK handling, so none of
// the checks made there take part. The optional function fills in the dialog first.
Script accept(std::function<void(QDialog*)> fill = {})
{
    return [fill](QDialog* dialog) {
        if (fill)
            fill(dialog);
        return int(QDialog::Accepted);
    };
}

// An unscripted dialog is cancelled as well. Queueing this states in the test that the question is
// expected to be asked.
Script reject()
{
    return [](QDialog*) { return int(QDialog::Rejected); };
}

// Builds one element of the "data" array in a term detail reply. The languages are fixed to en and
// zh, and the time given here is what the row later reports as lastModifyTime().
QJsonObject cloudBase(qint64 id, const QString& name, qint64 time, const QJsonArray& terms)
{
    return {{"termBase",
             QJsonObject{{"baseId", id}, {"tname", name}, {"sourceLang", "en"},
                         {"targetLang", "zh"}, {"lastModifyTimeNum", time}}},
            {"terms", terms}};
}

// The account lists the base and the user ticks it.
void chooseCloudBase(QDialog* dialog, qint64 id)
{
    // The listed name is "Ships" whatever the id. In cloudBasesLoad the detail reply calls the
    // same base "Ships/../Boats", which shows that the row takes its name from the reply and not
    // from this list.
    auto* bases = static_cast<TermBasesDialog*>(dialog);
    bases->setTermBases({QJsonObject{{"baseId", id}, {"tname", "Ships"}}});
    auto* table = bases->findChild<QTableWidget*>("termBasesTable");
    table->setRowHidden(0, false);
    table->item(0, 0)->setCheckState(Qt::Checked);
}

// The translation is derived from the original, so "mast" becomes "mast-t". The declension travels
// as one string with a line break between the forms.
QJsonObject cloudTerm(qint64 id, const QString& original, const QString& declension = {})
{
    return {{"termId", id},        {"originalText", original}, {"translateText", original + "-t"},
            {"status", 2},         {"statusStr", "ok"},        {"declension", declension}};
}

} // namespace

class TestEditPageTerms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void localFilesLoad_data();
    void localFilesLoad();
    void samePathStringIsRefused();
    void unreadableFileIsNotListed_data();
    void unreadableFileIsNotListed();
    void xlsxHeaderPresetsTheColumns();
    void dropLoadsTermFilesOnly();
    void newEmptyBase();
    void documentReferences();
    void projectTermBasesOpenSaveAndClose();
    void safeFileNames_data();
    void safeFileNames();
    void localTermsAddEditRemove();
    void removeIgnoresHiddenRowsInAnyOrder();
    void addToTermsFromTheEditBoxes();
    void highlightConditions();
    void correctTemplateRefresh_data();
    void correctTemplateRefresh();
    void statusPollNamesTheRelatedTemplate();
    void rowMenuCloseAndExport();
    void cloudBasesLoad();
    void cloudReplyForAClosedRowIsDropped();
    void cloudAddConflictAnswers_data();
    void cloudAddConflictAnswers();
    void cloudEditAndRemove();
    void statusPollRemovesGoneAndReloadsStale();
    void matchedTermsFollowTheWorker();
    void currentLineBringsItsTermsAndKeys();
    void matchedTermsStandBesideTheEditor();

private:
    QString writeTerms(const QString& name, const QStringList& lines);
    // Gives null when the list has no such row, so tests compare the row count before they use the
    // result.
    TermBaseItemWidget* rowAt(int row) const;
    QStandardItemModel* termsModel() const;
    QStringList projectLocalBases() const;
    void loadLocal(const QString& path);

    // Shared by all tests. init() clears its requests and replies, so request counts begin at zero
    // in each test.
    FakeService m_service;
    // The page holds a pointer to this object. init() assigns a new value to it in place, which
    // leaves its address unchanged.
    ScriptedHost m_host;
    // Owned by the test: created in init() and deleted in cleanup().
    SubtitleEditPage* m_page = nullptr;
    // Held by pointer so that every test can get a new folder. Assigning the new one destroys the
    // old one together with its files, by which time cleanup() has already deleted the page that
    // used them.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Message boxes that were opened outside the scripted host. cleanup() fails the test if there
    // are any.
    QStringList m_realBoxes;
};

// The service has to be listening before the session is pointed at it. Both settings then hold for
// every test in the class.
void TestEditPageTerms::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    catchRealBoxes(m_realBoxes);
}

// QtTest runs this before each test function and again before each data row, so rows cannot
// influence one another.
void TestEditPageTerms::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    GS* settings = GS::instance();
    // Tests start logged out. Those that talk to the service log in themselves before they call
    // the page.
    settings->setLoggedOut();
    settings->translationProperty = TranslationProperty();
    // The user data folder lies inside the temporary one, so cached cloud bases land in its
    // "user/term_base" folder and not in the real user's data.
    settings->setValue(GS::UserDataPath, m_dir->filePath(QStringLiteral("user")));
    m_service.clearRequests();
    m_service.clearReplies();
    m_realBoxes.clear();
    // Also throws away scripts and files that the previous test queued but did not use, which
    // would otherwise answer this test's first dialogs.
    m_host = ScriptedHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);

    // A document with two lines: the first contains both "harbour" and "light", the second
    // contains neither. It goes to the project data and to the table, since the two are loaded
    // separately.
    SubCtx::SubtitleData document;
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart.dialogs = {textLine("the harbour light", "港口的灯"), textLine("no terms", "")};
    m_page->projectData().loadParts(document, m_dir->filePath(QStringLiteral("p.zvuml")));
    child<SubtitleTableView>(m_page, "subtitleTable")->loadSubtitleData(document);
}

void TestEditPageTerms::cleanup()
{
    // The page is deleted before the check, so a box opened while it is being torn down is caught
    // too.
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

QString TestEditPageTerms::writeTerms(const QString& name, const QStringList& lines)
{
    const QString path = m_dir->filePath(name);
    writeTermFile(path, lines);
    return path;
}

// item() returns null for a row outside the list, and the cast returns null for a widget of
// another class, so in either case the caller gets null and not a wrong pointer.
TermBaseItemWidget* TestEditPageTerms::rowAt(int row) const
{
    QListWidgetItem* item = child<QListWidget>(m_page, "termBaseList")->item(row);
    return item ? qobject_cast<TermBaseItemWidget*>(child<QListWidget>(m_page, "termBaseList")->itemWidget(item)) : nullptr;
}

QStandardItemModel* TestEditPageTerms::termsModel() const
{
    return qobject_cast<QStandardItemModel*>(child<QTableView>(m_page, "termsTable")->model());
}

// value(0) gives a default part when the project has none, so the result is then an empty list and
// not an out-of-range access.
QStringList TestEditPageTerms::projectLocalBases() const
{
    return m_page->projectData().parts().value(0).data.offlineTermBases;
}

// Queues one path, which is enough for a TBX file. An .xlsx or .txt file also needs a script for
// the languages dialog and a second path for the copy.
void TestEditPageTerms::loadLocal(const QString& path)
{
    m_host.files << path;
    m_page->on_loadLocalTermBasesButton_clicked();
}

// One row for each way through the load: TBX is read directly, the other formats need languages
// and a place to save, and either of those two questions can be cancelled.
void TestEditPageTerms::localFilesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("acceptLanguages");
    QTest::addColumn<QString>("saveAs"); // empty: the save dialog is cancelled
    QTest::addColumn<QString>("listedPath");
    QTest::newRow("tbx as it is") << "a.tbx" << false << "" << "a.tbx";
    QTest::newRow("xlsx saved as tbx") << "b.xlsx" << true << "b-copy.tbx" << "b-copy.tbx";
    QTest::newRow("text saved as tbx") << "c.txt" << true << "c.tbx" << "c.tbx";
    QTest::newRow("languages cancelled") << "d.xlsx" << false << "" << "";
    QTest::newRow("save cancelled") << "e.txt" << true << "" << "";
}

void TestEditPageTerms::localFilesLoad()
{
    QFETCH(QString, file);
    QFETCH(bool, acceptLanguages);
    QFETCH(QString, saveAs);
    QFETCH(QString, listedPath);
    const QString path = writeTerms(file, {"harbour\t港口", "light\t灯"});
    // Taken before the load, so every branch below can show that the source file was not
    // rewritten, not even with the same content.
    const FileStamp before(path);
    const bool tbx = file.endsWith(QLatin1String(".tbx"));
    // These become the dialog's presets. The script then chooses 3 and 4, so the language check
    // further down can tell the user's choice from the preset.
    GS::instance()->translationProperty.originalLanguage = 0;
    GS::instance()->translationProperty.translationLanguage = 16;
    // Stays at -2 if the languages dialog is never opened. The TBX row uses that to show that
    // nothing was asked.
    int presetOriginal = -2;
    bool xlsxMode = false;
    // Capturing the locals by reference works because the dialog is created and executed inside
    // the button call below, while they still exist.
    m_host.scripts[Dialog::TermBaseLanguages] << [&](QDialog* dialog) {
        auto* edit = static_cast<TermBaseLanguagesEdit*>(dialog);
        // Read before setLanguages() below overwrites what the page had offered.
        presetOriginal = child<QComboBox>(edit, "originalLangCombo")->currentData().toInt();
        // The dialog is never shown, so isVisible() would be false for every child. isHidden()
        // tells whether the group itself was explicitly hidden.
        xlsxMode = !child<QGroupBox>(edit, "xlsxColumnsGroup")->isHidden();
        edit->setLanguages(3, 4);
        // The sheet's columns the other way round: the original in B, the translation in A.
        child<QComboBox>(edit, "origColCombo")->setCurrentIndex(1);
        child<QComboBox>(edit, "transColCombo")->setCurrentIndex(0);
        return acceptLanguages ? pressOk()(edit) : int(QDialog::Rejected);
    };
    // The order matters: the first path answers the open dialog and the second the save dialog.
    // With an empty saveAs the second question finds the queue empty and counts as cancelled.
    m_host.files << path;
    if (!saveAs.isEmpty())
        m_host.files << m_dir->filePath(saveAs);

    m_page->on_loadLocalTermBasesButton_clicked();

    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
    QCOMPARE(projectLocalBases(), QStringList{path}); // the chosen file, whatever came of it
    // Both cancelled rows end here: no row in the list, no .tbx file in the folder and an
    // untouched source.
    if (listedPath.isEmpty()) {
        QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 0);
        QVERIFY(QDir(m_dir->path()).entryList({"*.tbx"}).isEmpty());
        QVERIFY(FileStamp(path) == before);
        return;
    }
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->currentRow(), 0);
    TermBaseItemWidget* row = rowAt(0);
    // For a converted file the row stands for the new copy. "b.xlsx" is therefore listed as
    // "b-copy.tbx" and named "b-copy".
    QCOMPARE(row->path(), m_dir->filePath(listedPath));
    QCOMPARE(row->source(), 0);
    QCOMPARE(row->termBase().name, QFileInfo(listedPath).completeBaseName());
    QCOMPARE(row->termBase().termCount(), 2);
    QCOMPARE(termsModel()->rowCount(), 2);
    QCOMPARE(m_page->allTerms().size(), 2);
    if (tbx) {
        QCOMPARE(presetOriginal, -2); // no languages asked
        QVERIFY2(FileStamp(path) == before, "a loaded TBX file is not rewritten");
        return;
    }
    QCOMPARE(presetOriginal, 0);
    QCOMPARE(xlsxMode, file.endsWith(QLatin1String(".xlsx")));
    QCOMPARE(row->termBase().originalLanguage, 3);
    QVERIFY(FileStamp(path) == before);
    // The script swapped the columns, so in the sheet the Chinese text becomes the original. The
    // text file goes through the same script, yet its originals stay "harbour" and "light".
    const QStringList expected = xlsxMode ? QStringList{"港口", "灯"} : QStringList{"harbour", "light"};
    QCOMPARE(originalsInFile(m_dir->filePath(saveAs)), expected);
    QCOMPARE(row->termBase().terms().first().originalText, expected.first());
    QCOMPARE(m_host.toasts, QStringList{"You opened a non-tbx term base, please save as a tbx file."});
    // The save dialog is the last one asked, so last() is its filter. Its caption repeats the text
    // of the toast.
    QCOMPARE(m_host.filters.last(), QStringLiteral("TbxFilter"));
    QCOMPARE(m_host.captions.last(), m_host.toasts.first());
}

// Paths are compared as text. The same string is refused with a box, while another spelling of the
// same file is accepted as a second row.
void TestEditPageTerms::samePathStringIsRefused()
{
    const QString path = writeTerms("a.tbx", {"harbour\tport"});
    loadLocal(path);
    loadLocal(path);
    QCOMPARE(m_host.boxes, QStringList{"The termbase file already exists!"});
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);

    // "/./a.tbx" leads to the same file but is a different string, so the list grows to two and no
    // further box appears.
    loadLocal(m_dir->path() + QStringLiteral("/./a.tbx"));
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 2);
    QCOMPARE(m_host.boxes.size(), 1);
}

void TestEditPageTerms::unreadableFileIsNotListed_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("tbx") << "broken.tbx";
    QTest::newRow("xlsx") << "broken.xlsx";
    QTest::newRow("text") << "broken.txt";
}

void TestEditPageTerms::unreadableFileIsNotListed()
{
    QFETCH(QString, file);
    // The first line "broken" makes writeTermFile() store the plain text under the term file's
    // suffix, so the parser meets content that does not fit the format.
    const QString broken = writeTerms(file, {"broken"});
    const QString copy = m_dir->filePath("copy.tbx");
    const FileStamp before(broken);
    m_host.scripts[Dialog::TermBaseLanguages] << pressOk();
    // A save target is offered as well. That the copy does not exist afterwards thus shows that
    // nothing was written, and not merely that no path was at hand.
    m_host.files << broken << copy;
    m_page->on_loadLocalTermBasesButton_clicked();
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 0);
    QCOMPARE(m_host.boxes.size(), 1);
    // The box names the file with the platform's own separators, so the expected path is converted
    // before the search.
    QVERIFY(m_host.boxes.first().contains(QDir::toNativeSeparators(broken)));
    QVERIFY2(FileStamp(broken) == before, "a file that could not be read is never written");
    QVERIFY(!QFile::exists(copy));
}

// A sheet whose header names its columns in another order is offered those columns.
void TestEditPageTerms::xlsxHeaderPresetsTheColumns()
{
    const QString path = m_dir->filePath("swapped.xlsx");
    QVERIFY(makeWorkbook(path, "[['TermTranslation', 'TermReference', 'TermOriginal'],"
                               " ['港口', 'atlas', 'harbour']]"));
    QList<int> offered;
    // pressOk() runs the function before it presses OK, so the mapping is recorded as the page
    // offered it, without any choice by the test.
    m_host.scripts[Dialog::TermBaseLanguages] << pressOk([&](TermBaseLanguagesEdit* edit) {
        offered = edit->columnMapping();
    });
    m_host.files << path << m_dir->filePath("swapped.tbx");
    m_page->on_loadLocalTermBasesButton_clicked();
    // The columns count from 1, and 0 stands for none. The header has the translation in column 1,
    // the reference in 2 and the original in 3, so the entries for original, translation and
    // reference, which are the first, second and last, hold 3, 1 and 2.
    QCOMPARE(offered, QList<int>({3, 1, 0, 0, 2}));
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);
    const TBCtx::Term term = rowAt(0)->termBase().terms().value(0);
    QCOMPARE(term.originalText, QStringLiteral("harbour"));
    QCOMPARE(term.translateText, QString::fromUtf8("港口"));
    QCOMPARE(term.reference, QStringLiteral("atlas"));
}

void TestEditPageTerms::dropLoadsTermFilesOnly()
{
    const QString first = writeTerms("one.tbx", {"a\tb"});
    const QString second = writeTerms("two.txt", {"c\td"});
    const QString other = writeTerms("notes.doc", {"x"});
    // A folder whose name ends in a term file's suffix must be passed over, so looking at the
    // suffix alone is not enough.
    QDir(m_dir->path()).mkdir(QStringLiteral("folder.tbx"));
    // One script and one save path are enough, because two.txt is the only dropped file that has
    // to be converted.
    m_host.scripts[Dialog::TermBaseLanguages] << pressOk();
    m_host.files << m_dir->filePath("two-copy.tbx");

    // The events keep a pointer to this object and do not copy it, so it has to live until both
    // have been delivered.
    QMimeData data;
    // Six entries of which two may load: the others are a wrong suffix, a folder, a missing file
    // and an address that is not a local file. The loadable ones are first and last, so the
    // skipped ones must not end the loop early.
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(other),
                  QUrl::fromLocalFile(m_dir->filePath("folder.tbx")),
                  QUrl::fromLocalFile(m_dir->filePath("missing.tbx")),
                  QUrl(QStringLiteral("https://example.invalid/x.tbx")), QUrl::fromLocalFile(second)});
    // Item views receive drag and drop events on their viewport, so the events are sent there and
    // not to the list itself.
    QWidget* viewport = child<QListWidget>(m_page, "termBaseList")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 2);
    QCOMPARE(rowAt(0)->path(), first);
    QCOMPARE(rowAt(1)->path(), m_dir->filePath("two-copy.tbx"));
    // The base loaded last becomes the current one.
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->currentRow(), 1);
    QVERIFY2(projectLocalBases().isEmpty(), "a drop is not recorded in the document");
}

void TestEditPageTerms::newEmptyBase()
{
    const QString path = m_dir->filePath("fresh.tbx");
    // Creating a base asks for the file and then for its languages. The new file's name without
    // its suffix becomes the name of the base.
    m_host.files << path;
    m_host.scripts[Dialog::TermBaseLanguages] << pressOk([](TermBaseLanguagesEdit* edit) {
        edit->setLanguages(5, 4);
    });
    m_page->on_createLocalTermBaseButton_clicked();
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);
    QCOMPARE(rowAt(0)->termBase().name, QStringLiteral("fresh"));
    QCOMPARE(rowAt(0)->termBase().translationLanguage, 4);
    QVERIFY(QFile::exists(path));
    // The file exists and can be read back without terms: an empty base is written at once, not
    // when its first term is added.
    QVERIFY(originalsInFile(path).isEmpty());
    QCOMPARE(projectLocalBases(), QStringList{path});

    // Here a path is chosen but the languages are turned down, and the list keeps its single row.
    m_host.files << m_dir->filePath("cancelled.tbx");
    m_host.scripts[Dialog::TermBaseLanguages] << reject();
    m_page->on_createLocalTermBaseButton_clicked();
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);
}

void TestEditPageTerms::documentReferences()
{
    const QString local = writeTerms("local.tbx", {"harbour\tport"});
    // This is the folder in which the page looks for cached cloud bases: the user data path set in
    // init() plus "term_base". The file name follows the pattern id, underscore, name.
    const QString folder = m_dir->filePath("user/term_base");
    QDir().mkpath(folder);
    const QString cached = folder + QStringLiteral("/501_Ships.tbx");
    QFile(cached).open(QIODevice::WriteOnly);
    writeTerms("user/term_base/501_Ships.tbx", {"mast\t桅杆"});
    // A project that names a file elsewhere for a cloud base: it is neither read nor written.
    const QString elsewhere = writeTerms("elsewhere.tbx", {"secret\tx"});
    const FileStamp localBefore(local);
    const FileStamp cachedBefore(cached);
    const FileStamp elsewhereBefore(elsewhere);

    SubCtx::SubtitleData document = child<SubtitleTableView>(m_page, "subtitleTable")->subtitleData();
    // Four entries that must lead to one row: a repeated path, a file that does not exist and an
    // empty string are all passed over without a box.
    document.offlineTermBases = QStringList{local, local, m_dir->filePath("gone.tbx"), QString()};
    // 501 has a cached file although its stored path points elsewhere, 502 has no cached file, and
    // "../9" is not a number and so cannot serve as an id. Only 501 becomes a row.
    document.onlineTermBases = {
        SubCtx::OnlineTermBase{"501", {}, QDateTime::fromMSecsSinceEpoch(1000), elsewhere},
        SubCtx::OnlineTermBase{"502", {}, QDateTime::fromMSecsSinceEpoch(1000),
                               folder + QStringLiteral("/502_gone.tbx")},
        SubCtx::OnlineTermBase{"../9", {}, QDateTime(), elsewhere}};
    m_page->projectData().loadParts(document, m_dir->filePath("p.zvuml"));
    child<SubtitleTableView>(m_page, "subtitleTable")->loadSubtitleData(document);

    m_page->loadDocumentTermBases();

    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 2);
    QCOMPARE(rowAt(0)->path(), local);
    // The row opened the file found under the id, not the path that the project had stored for it.
    QCOMPARE(rowAt(1)->path(), cached);
    // A source of 1 marks a cloud base and 0 a local one.
    QCOMPARE(rowAt(1)->source(), 1);
    QCOMPARE(rowAt(1)->termBase().id, qint64(501));
    QCOMPARE(rowAt(1)->lastModifyTime(), qint64(1000));
    QVERIFY(FileStamp(local) == localBefore);
    QVERIFY(FileStamp(cached) == cachedBefore);
    QVERIFY(FileStamp(elsewhere) == elsewhereBefore);
    // One term from the local base and one from the cached cloud base. The term of the file
    // elsewhere is not among them.
    QCOMPARE(m_page->allTerms().size(), 2);
    QVERIFY(m_page->referencedCloudTermBaseIds().contains(501));
    // 502 has no row, yet the project still refers to it, so a base whose cached file is missing
    // is not forgotten.
    QVERIFY(m_page->referencedCloudTermBaseIds().contains(502));
    const SubCtx::SubtitleData stored = m_page->projectData().parts().first().data;
    // Loading also tidies the project's record: the missing local path is removed, and the entry
    // of 502 stays with its path cleared.
    QVERIFY(!stored.offlineTermBases.contains(m_dir->filePath("gone.tbx")));
    QVERIFY(stored.offlineTermBases.contains(local));
    for (const SubCtx::OnlineTermBase& entry : stored.onlineTermBases) {
        if (entry.id == QLatin1String("502"))
            QVERIFY(entry.path.isEmpty());
    }
    QVERIFY(m_host.boxes.isEmpty());
}

// A project names its term bases and its correction template; they come with it, what the user
// links while it is open stays in the file through a Save, and closing it empties the panel.
void TestEditPageTerms::projectTermBasesOpenSaveAndClose()
{
    const QString named = writeTerms("named.tbx", {"harbour\t港口"});
    const QString added = writeTerms("added.tbx", {"light\t灯"});
    const QString path = m_dir->filePath("named.zvuml");
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart.dialogs = {textLine("the harbour light", ""), textLine("no terms", "")};
    document.offlineTermBases = QStringList{named};
    document.correction.id = QStringLiteral("7");
    // The application's language pair is set to the document's own before the project is written
    // and opened.
    GS::instance()->translationProperty = document.languages;
    QVERIFY(ProjectManage::writeDocumentFile(document, path, 2, true));

    QVERIFY(m_page->openSubtitle(path, false, false, false, false));
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 1);
    QCOMPARE(rowAt(0)->path(), named);
    QCOMPARE(m_page->allTerms().size(), 1);
    QCOMPARE(m_page->checkErrorDialog()->relatedTemplateId(), qint64(7));

    loadLocal(added);
    m_page->onSaveCorrectTemplateToZvuml(9, 500, QString());
    // A real edit is made through the edit box, so the save has something to write: an "x" typed
    // at the end turns "no terms" into "no termsx". Without the move to the end it would land at
    // the cursor's current place.
    child<SubtitleTableView>(m_page, "subtitleTable")->selectRow(1);
    m_page->originalEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_page->originalEdit(), QStringLiteral("x"));
    QVERIFY(m_page->saveProject(false));
    // Parsed again from the file, so the checks below concern what was saved and not what the page
    // still holds in memory.
    SubCtx::SubtitleData saved;
    QVERIFY(ZvuParser().parse(QString::fromUtf8(FileStamp::readAll(path)), saved));
    QCOMPARE(saved.primaryPart.dialogs.value(1).ext.original, QStringLiteral("no termsx"));
    // The base named by the project keeps its place and the one added later follows it. The
    // template chosen while the project was open has replaced 7 with 9.
    QCOMPARE(saved.offlineTermBases, QStringList({named, added}));
    QCOMPARE(saved.correction.id, QStringLiteral("9"));

    m_page->closeProject();
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 0);
    QCOMPARE(termsModel()->rowCount(), 0);
    QVERIFY(m_page->allTerms().isEmpty());
    QVERIFY(m_host.boxes.isEmpty());
}

// Names come from the service and become part of a path. Each separator or control character turns
// into an underscore, and a name that consists of dots alone becomes a single underscore.
void TestEditPageTerms::safeFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Ships" << "7_Ships.tbx";
    // The dots may stay because the slashes are gone: "../../etc/x" becomes ".._.._etc_x", which
    // is one plain file name.
    QTest::newRow("slash") << "../../etc/x" << "7_.._.._etc_x.tbx";
    QTest::newRow("backslash") << "a\\b" << "7_a_b.tbx";
    QTest::newRow("dot dot") << ".." << "7__.tbx";
    QTest::newRow("dot") << "." << "7__.tbx";
    // The string is put together from pieces because a literal would end at the NUL character.
    QTest::newRow("control and NUL") << QString("a") + QChar(0) + "b\nc" << "7_a_b_c.tbx";
    QTest::newRow("empty") << "" << "7_.tbx";
}

void TestEditPageTerms::safeFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    const QString path = SubtitleEditPage::cloudTermBasePath(7, name);
    QCOMPARE(path, m_dir->filePath("user/term_base/") + fileName);
    // Compares the folder after the path has been normalised, so a name that climbed out of the
    // term folder would fail here even if its text looked right.
    QCOMPARE(QFileInfo(path).absolutePath(), m_dir->filePath("user/term_base"));
}

void TestEditPageTerms::localTermsAddEditRemove()
{
    const QString path = writeTerms("a.tbx", {"harbour\tport"});
    loadLocal(path);

    m_host.scripts[Dialog::TermAdd] << accept([](QDialog* dialog) {
        TBCtx::Term term;
        term.originalText = QStringLiteral("lighthouse");
        term.translateText = QStringLiteral("灯塔");
        // The script sets the term in place of typing. The page then reads it back from the
        // accepted dialog.
        static_cast<TermEditDialog*>(dialog)->setTerm(term);
    });
    m_page->on_addTermButton_clicked();
    QCOMPARE(termsModel()->rowCount(), 2);
    QCOMPARE(rowAt(0)->termBase().termCount(), 2);
    QCOMPARE(m_page->allTerms().size(), 2);
    // The file already holds the new term: changes to a local base are written as they are made,
    // without a separate save.
    QCOMPARE(originalsInFile(path), QStringList({"harbour", "lighthouse"}));

    // The table's order is not assumed, so the row of the new term is looked up before it is
    // edited.
    const int row = termsModel()->item(0, 0)->text() == QLatin1String("lighthouse") ? 0 : 1;
    child<QTableView>(m_page, "termsTable")->setCurrentIndex(termsModel()->index(row, 0));
    QString shownToDialog;
    m_host.scripts[Dialog::TermEdit] << [&](QDialog* dialog) {
        auto* edit = static_cast<TermEditDialog*>(dialog);
        TBCtx::Term term = edit->term();
        // Shows that the dialog opened with the term of the clicked row. Only the remark is then
        // changed, and it appears in column 3 of the table.
        shownToDialog = term.originalText;
        term.remark = QStringLiteral("edited");
        edit->setTerm(term);
        return int(QDialog::Accepted);
    };
    m_page->on_termsTable_doubleClicked(termsModel()->index(row, 0));
    QCOMPARE(shownToDialog, QStringLiteral("lighthouse"));
    QCOMPARE(termsModel()->item(row, 3)->text(), QStringLiteral("edited"));

    child<QTableView>(m_page, "termsTable")->selectRow(row);
    m_page->on_removeTermButton_clicked();
    QCOMPARE(termsModel()->rowCount(), 1);
    QCOMPARE(rowAt(0)->termBase().termCount(), 1);
    QCOMPARE(termsModel()->item(0, 0)->text(), QStringLiteral("harbour"));
    QCOMPARE(m_host.toasts.last(), QStringLiteral("Remove term successfully"));
    QCOMPARE(originalsInFile(path), QStringList{"harbour"});

    // With no current base, add, edit and remove each stop at the same box, which is why it is
    // expected three times.
    child<QListWidget>(m_page, "termBaseList")->setCurrentRow(-1);
    m_page->on_addTermButton_clicked();
    m_page->on_editTermButton_clicked();
    m_page->on_removeTermButton_clicked();
    QCOMPARE(m_host.boxes, QStringList({"Please select a term base!", "Please select a term base!", "Please select a term base!"}));
}

void TestEditPageTerms::removeIgnoresHiddenRowsInAnyOrder()
{
    // The same removal runs with the rows selected from the top and from the bottom. Deleting by
    // row number moves the rows below up, so a removal that depended on the order of selection
    // would take the wrong terms.
    for (bool bottomUp : {false, true}) {
        // Empties the list first, so that row 0 is again the base loaded in this round.
        m_page->closeTermbases();
        loadLocal(writeTerms(bottomUp ? "b.tbx" : "a.tbx",
                             {"apple\t1", "banana\t2", "apricot\t3", "cherry\t4"}));
        // The capitals show that the search ignores case: "AP" finds apple and apricot and hides
        // banana and cherry.
        child<QLineEdit>(m_page, "termKeywordEdit")->setText(QStringLiteral("AP"));
        m_page->on_searchTermButton_clicked();
        QStringList shown;
        for (int row = 0; row < termsModel()->rowCount(); ++row) {
            if (!child<QTableView>(m_page, "termsTable")->isRowHidden(row))
                shown << termsModel()->item(row, 0)->text();
        }
        QCOMPARE(shown, QStringList({"apple", "apricot"}));

        auto* selection = child<QTableView>(m_page, "termsTable")->selectionModel();
        selection->clearSelection();
        // Row 1 is banana, which the search has hidden. It is selected together with its
        // neighbours but must survive, so banana and cherry are left.
        QList<int> rows = {0, 1, 2};
        if (bottomUp)
            std::reverse(rows.begin(), rows.end());
        for (int row : rows)
            selection->select(termsModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_page->on_removeTermButton_clicked();
        QStringList left;
        for (const TBCtx::Term& term : rowAt(0)->termBase().terms())
            left << term.originalText;
        // Sorted because the test is about which terms remain, not about their order in the base.
        std::sort(left.begin(), left.end());
        QCOMPARE(left, QStringList({"banana", "cherry"}));

        m_page->on_resetSearchTermButton_clicked();
        QVERIFY(child<QLineEdit>(m_page, "termKeywordEdit")->text().isEmpty());
        for (int row = 0; row < termsModel()->rowCount(); ++row)
            QVERIFY(!child<QTableView>(m_page, "termsTable")->isRowHidden(row));
    }
}

void TestEditPageTerms::addToTermsFromTheEditBoxes()
{
    // Nothing is selected in either edit box yet. This is checked before the page looks for a term
    // base, as the different message further down shows.
    m_page->onAddToTerms();
    QCOMPARE(m_host.boxes.last(), QStringLiteral("Please select texts!"));
    QPlainTextEdit* original = m_page->originalEdit();
    QPlainTextEdit* translation = m_page->translationEdit();
    original->setPlainText(QStringLiteral("the harbour light"));
    translation->setPlainText(QStringLiteral("港口的灯"));
    QTextCursor cursor = original->textCursor();
    // Characters 4 to 11 of "the harbour light" are "harbour". textCursor() returns a copy, so the
    // selection takes effect only once setTextCursor() hands it back.
    cursor.setPosition(4);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    original->setTextCursor(cursor);
    cursor = translation->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    translation->setTextCursor(cursor);
    m_page->onAddToTerms();
    QCOMPARE(m_host.boxes.last(), QStringLiteral("There are no term bases in smart base!"));

    loadLocal(writeTerms("a.tbx", {}));
    loadLocal(writeTerms("b.tbx", {}));
    const qint64 second = rowAt(1)->termBase().id;
    TBCtx::Term proposed;
    int offered = 0;
    bool extra = false;
    // The dialog should open with both selected texts as its term and with a list of the two
    // loaded bases.
    m_host.scripts[Dialog::TermAdd] << [&](QDialog* dialog) {
        auto* edit = static_cast<TermEditDialog*>(dialog);
        proposed = edit->term();
        offered = child<QListWidget>(edit, "termBaseList")->count();
        extra = !child<QListWidget>(edit, "termBaseList")->isHidden();
        // No base has the id 999, so it must be ignored. The second base alone gets the term, and
        // it is the current one, so the table shows it.
        edit->setSelectedTermBaseIds({second, 999});
        return int(QDialog::Accepted);
    };
    m_page->onAddToTerms();
    QCOMPARE(proposed.originalText, QStringLiteral("harbour"));
    QCOMPARE(proposed.translateText, QStringLiteral("港口"));
    QCOMPARE(offered, 2);
    QVERIFY(extra);
    QCOMPARE(rowAt(0)->termBase().termCount(), 0);
    QCOMPARE(rowAt(1)->termBase().termCount(), 1);
    QCOMPARE(termsModel()->rowCount(), 1); // the second base is the current one

    QList<qint64> preset;
    m_host.scripts[Dialog::TermAdd] << [&](QDialog* dialog) {
        preset = static_cast<TermEditDialog*>(dialog)->selectedTermBaseIds();
        // Cancelled, since this round just reads what the dialog offers. The edit boxes still hold
        // their selections.
        return int(QDialog::Rejected);
    };
    m_page->onAddToTerms();
    QCOMPARE(preset, QList<qint64>{second}); // the bases checked in the list last time
}

void TestEditPageTerms::highlightConditions()
{
    // "bay" has no translation and "\tonly" no original. Each contributes its one text to one side
    // and no empty keyword to the other.
    loadLocal(writeTerms("a.tbx", {"sea\tmer", "harbour\tport", "bay\t", "\tonly"}));
    const QList<HighlightHelper::HighlightCondition> conditions =
        child<SubtitleTableView>(m_page, "subtitleTable")->highlightConditions();
    QCOMPARE(conditions.size(), 2);
    // Longer keywords come first, and "bay" stands before "sea" although the file lists "sea"
    // earlier. The originals form one condition with scope 2 and the translations another with
    // scope 1.
    QCOMPARE(conditions.at(0).keywords, QStringList({"harbour", "bay", "sea"}));
    QCOMPARE(conditions.at(0).scope, 2);
    QCOMPARE(conditions.at(0).type, 2);
    QVERIFY(conditions.at(0).wholeWord);
    QVERIFY(!conditions.at(0).caseSensitive);
    QCOMPARE(conditions.at(1).keywords, QStringList({"only", "port", "mer"}));
    QCOMPARE(conditions.at(1).scope, 1);

    // The word highlighter's words follow while it is active, with or without term bases.
    auto* words = m_page->findChild<WordsHighlightDialog*>();
    // The words go straight into the dialog's list, and its check boxes are set before the
    // button's slot reads them.
    words->findChild<QListWidget*>(QStringLiteral("wordsList"))->addItems({"Tide"});
    words->findChild<QCheckBox*>(QStringLiteral("translationCheck"))->setChecked(false);
    words->findChild<QCheckBox*>(QStringLiteral("originalCheck"))->setChecked(true);
    words->findChild<QCheckBox*>(QStringLiteral("wholeWordCheck"))->setChecked(false);
    const auto shown = [this] {
        return child<SubtitleTableView>(m_page, "subtitleTable")->highlightConditions();
    };
    QMetaObject::invokeMethod(words, "on_highlightButton_clicked");
    // The two conditions of the terms plus one for the words, which comes last. Type 1 marks the
    // word highlighter's condition and type 2 those of the terms.
    QCOMPARE(shown().size(), 3);
    const HighlightHelper::HighlightCondition word = shown().last();
    QCOMPARE(word.keywords, QStringList{"Tide"});
    QVERIFY(!word.wholeWord);
    QVERIFY(!word.caseSensitive);
    QCOMPARE(word.scope, 2);
    QCOMPARE(word.type, 1);
    QMetaObject::invokeMethod(words, "on_cancelHighlightButton_clicked");
    QCOMPARE(shown().size(), 2);

    m_page->closeTermbases();
    QVERIFY(m_page->allTerms().isEmpty());
    QVERIFY(m_page->termToBaseMap().isEmpty());
    QCOMPARE(termsModel()->rowCount(), 0);
    // The words were cancelled above, so they are switched on again. With the term bases closed,
    // theirs is the only condition left.
    QMetaObject::invokeMethod(words, "on_highlightButton_clicked");
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().first().type, 1);
}

// An online task asks for its term bases and for the correction template its checker uses.
void TestEditPageTerms::statusPollNamesTheRelatedTemplate()
{
    GS* settings = GS::instance();
    settings->setLoggedIn();
    settings->webSocketClient()->open();
    // The connection must stand before the poll is sent, because the frame is expected on this
    // socket.
    QTRY_VERIFY_WITH_TIMEOUT(m_service.socketCount() >= 1, kWaitMs);
    LocalStorage::TaskProjectItem task;
    task.name = QStringLiteral("task");
    task.taskId = 12;
    m_page->projectData().localProjectId = settings->localStorage()->addTaskProject(task);
    m_page->projectData().taskId = 12;
    // The project's ids were changed directly in its data, so the page is told to work out the
    // project's state anew.
    m_page->invalidateProjectState();
    m_page->checkErrorDialog()->loadRelatedTemplate(5, QString());
    // Each recorded frame carries its message as JSON text inside an object. Until the wanted
    // event has arrived the lambda returns an empty object, so the comparison below keeps trying.
    const auto asked = [this] {
        for (const QJsonValue& frame : m_service.frames()) {
            const QJsonObject sent =
                QJsonDocument::fromJson(frame.toObject().value("text").toString().toUtf8()).object();
            if (sent.value("EventKey") == QLatin1String("BatchTermBaseStatus"))
                return sent.value("EventData").toObject();
        }
        return QJsonObject();
    };
    m_page->checkCloudTermBasesLastModifiedTime();
    // The extra parentheses around the expected object keep the preprocessor from splitting the
    // macro's arguments at the commas inside the braces.
    QTRY_COMPARE_WITH_TIMEOUT(asked(), (QJsonObject{{"taskId", 12}, {"templateId", 5}}), kWaitMs);
}

// The checker holds its template with the time 500 and the poll speaks of template 12. A fetch
// needs both a matching id and a later time, so 600 leads to one and 500 does not.
void TestEditPageTerms::correctTemplateRefresh_data()
{
    QTest::addColumn<qint64>("relatedId");
    QTest::addColumn<qint64>("serverTime");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("newer on the server") << qint64(12) << qint64(600) << true;
    QTest::newRow("same time") << qint64(12) << qint64(500) << false;
    QTest::newRow("another template") << qint64(13) << qint64(600) << false;
    QTest::newRow("no related template") << qint64(-1) << qint64(600) << false;
}

void TestEditPageTerms::correctTemplateRefresh()
{
    QFETCH(qint64, relatedId);
    QFETCH(qint64, serverTime);
    QFETCH(bool, fetched);
    GS::instance()->setLoggedIn();
    auto* checker = m_page->checkErrorDialog();
    checker->setCorrectTemplate(relatedId, 500, QString());
    // The reply's time of 700 differs from the poll's 600. Seeing 700 in the checker shows that
    // the value was taken from the fetched template and not from the poll.
    m_service.setReply("/pc/queryCorrectTemplate",
                       {{"code", 200},
                        {"data", QJsonObject{{"template", "http://127.0.0.1:1/t.json"},
                                             {"lastModifyTimeNum", 700}}}});
    // The first argument carries the term bases, which are left empty here, and the second the
    // templates with their times.
    m_page->onTermBasesTemplatesStatusResponsed({}, {{12, serverTime}});
    if (fetched) {
        QTRY_COMPARE_WITH_TIMEOUT(checker->relatedTemplateModifyTime(), qint64(700), kWaitMs);
        QCOMPARE(FakeService::field(m_service.requestsTo("/pc/queryCorrectTemplate").first(),
                                    "form", "templateId"),
                 QStringLiteral("12"));
    } else {
        // Gives a request sent by mistake time to arrive, since its absence cannot be waited for
        // as a condition.
        QTest::qWait(100);
        QCOMPARE(m_service.requestsTo("/pc/queryCorrectTemplate").size(), 0);
        QCOMPARE(checker->relatedTemplateModifyTime(), qint64(500));
    }
}

void TestEditPageTerms::rowMenuCloseAndExport()
{
    const QString path = writeTerms("a.tbx", {"sea\tmer"});
    loadLocal(path);
    QCOMPARE(projectLocalBases(), QStringList{path});
    // Opens the menu over the first row and finds it as a child of the page by its object name.
    // The slot has to return while the menu is still open, otherwise the test could not reach its
    // actions.
    auto menuActions = [this] {
        m_page->on_termBaseList_customContextMenuRequested(QPoint(2, 2));
        QMenu* menu = m_page->findChild<QMenu*>(QStringLiteral("termBaseRowMenu"));
        QStringList texts;
        if (menu) {
            for (QAction* action : menu->actions())
                texts << action->text();
        }
        return std::make_pair(menu, texts);
    };
    auto [menu, texts] = menuActions();
    QVERIFY(menu);
    QCOMPARE(texts, QStringList({"Close term base", "Export term base"}));

    const QString exported = m_dir->filePath("out.xlsx");
    m_host.files << exported;
    // The suffix of the chosen path decides the export format, and the file is read back through
    // the matching parser.
    menu->actions().at(1)->trigger();
    QCOMPARE(originalsInFile(exported), QStringList{"sea"});
    QCOMPARE(m_host.filters.last(), QStringLiteral("TermBaseSeparateFilter"));

    // Closing the row also takes its path out of the project's record, where loading had put it.
    menu->actions().at(0)->trigger();
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 0);
    QVERIFY(projectLocalBases().isEmpty());
    QVERIFY(m_page->allTerms().isEmpty());
    menu->close();
    // Delivers deletions that are still pending, such as that of a menu which removes itself when
    // it closes, before the test goes on to its end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEditPageTerms::cloudBasesLoad()
{
    GS::instance()->setLoggedIn();
    m_page->projectData().localProjectId = 4242; // no local record: an online task
    m_page->projectData().taskId = 77;
    // Needed after the ids above were set by hand, so that the page treats this project as the
    // online task.
    m_page->invalidateProjectState();
    const QJsonArray data = {cloudBase(301, "Ships/../Boats", 5000,
                                       {cloudTerm(1, "mast", "mast\nmasts\nmasted"),
                                        cloudTerm(2, "keel", "")})};
    m_service.setReply("/pc/queryTermDetail", {{"code", 200}, {"data", data}});
    m_host.scripts[Dialog::TermBases] << accept([](QDialog* dialog) {
        chooseCloudBase(dialog, 301);
    });
    m_page->on_loadCloudTermBasesButton_clicked();
    // The row appears only when the service has answered, so it has to be waited for. Everything
    // read from the row below depends on this.
    QTRY_COMPARE_WITH_TIMEOUT(child<QListWidget>(m_page, "termBaseList")->count(), 1, kWaitMs);

    TermBaseItemWidget* row = rowAt(0);
    QCOMPARE(row->source(), 1);
    // The base keeps its name with the slashes, and only the path of its cached file is cleaned,
    // here to "301_Ships_.._Boats.tbx".
    QCOMPARE(row->termBase().name, QStringLiteral("Ships/../Boats"));
    QCOMPARE(row->path(), SubtitleEditPage::cloudTermBasePath(301, "Ships/../Boats"));
    QCOMPARE(row->lastModifyTime(), qint64(5000));
    TBCtx::Term mast;
    QVERIFY(row->termBase().term(1, mast));
    // "mast\nmasts\nmasted" holds three forms, and the first, the term itself, is left out.
    QCOMPARE(mast.declension, QStringList({"masts", "masted"}));
    TBCtx::Term keel;
    QVERIFY(row->termBase().term(2, keel));
    // An empty string must give an empty list and not a list with one empty form.
    QVERIFY(keel.declension.isEmpty());
    // The map leads from a term's id to the id of its base.
    QCOMPARE(m_page->termToBaseMap().value(2), qint64(301));
    QCOMPARE(m_page->referencedCloudTermBaseIds(), QList<qint64>{301});
    QCOMPARE(m_page->projectData().parts().first().data.onlineTermBases.size(), 1);
    // For an online task the service is also told that the task now refers to this base. The
    // request follows the load, so it is waited for separately.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/modifyTaskRefTermBase").size(), 1, kWaitMs);
    const QJsonObject sent =
        m_service.requestsTo("/pc/queryTermDetail").first().toObject().value("json").toObject();
    QCOMPARE(sent.value("baseIds").toArray(), QJsonArray{301});
    QCOMPARE(sent.value("taskId").toInt(), 77);
    QVERIFY(!child<QPushButton>(m_page, "cloudTermBaseMoreButton")->isHidden());

    // Not offered for a cloud base of an online task.
    m_page->on_termBaseList_customContextMenuRequested(QPoint(2, 2));
    QMenu* menu = m_page->findChild<QMenu*>(QStringLiteral("termBaseRowMenu"));
    QVERIFY(menu);
    // Export comes first here, whereas the menu of a local base begins with closing it.
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Export term base"));
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Refresh term base"));
    menu->close();

    // Loading an already loaded base asks nothing of the server.
    m_service.clearRequests();
    m_host.scripts[Dialog::TermBases] << accept([](QDialog* dialog) {
        chooseCloudBase(dialog, 301);
    });
    m_page->on_loadCloudTermBasesButton_clicked();
    QCOMPARE(m_service.requestsTo("/pc/queryTermDetail").size(), 0);
}

void TestEditPageTerms::cloudReplyForAClosedRowIsDropped()
{
    GS::instance()->setLoggedIn();
    m_service.setReply("/pc/queryTermDetail",
                       {{"code", 200}, {"data", QJsonArray{cloudBase(301, "Ships", 1, {})}}});
    TBCtx::TermBase base;
    base.id = 301;
    base.name = QStringLiteral("Ships");
    // The row is added directly and needs no request, so the refresh below is the first one the
    // service sees.
    m_page->addTermBaseItem(base, 1, SubtitleEditPage::cloudTermBasePath(301, "Ships"));
    child<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    m_page->on_termBaseList_customContextMenuRequested(QPoint(2, 2));
    QMenu* menu = m_page->findChild<QMenu*>(QStringLiteral("termBaseRowMenu"));
    menu->actions().last()->trigger(); // refresh
    // Closed in the same turn of the event loop in which the refresh was asked for, so the reply
    // is bound to arrive after its row is gone.
    m_page->closeTermbases();
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/queryTermDetail").size(), 1, kWaitMs);
    // Leaves time for the reply to be handled. Without it the checks could pass before the late
    // answer had a chance to bring the base back.
    QTest::qWait(200);
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 0);
    QVERIFY(m_page->allTerms().isEmpty());
    menu->close();
}

// The service sorts a proposed term into 3 for new, 1 for known and 2 for conflicting, and -1
// stands here for a refused query. Only a new term is saved, while a known one still reports
// success without changing the base. Terms added from a selection carry the name of the base in
// their toast.
void TestEditPageTerms::cloudAddConflictAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fromSelection");
    QTest::addColumn<int>("termsAfter");
    QTest::addColumn<QString>("toast");
    QTest::newRow("new term") << 3 << false << 1 << "Add term successfully";
    QTest::newRow("known term") << 1 << false << 0 << "Add term successfully";
    QTest::newRow("conflict") << 2 << false << 0 << "";
    QTest::newRow("selection: new term") << 3 << true << 1 << "[Ships] : Add term successfully";
    QTest::newRow("selection: known term") << 1 << true << 0 << "[Ships] : Add term successfully";
    QTest::newRow("selection: conflict") << 2 << true << 0 << "";
    QTest::newRow("refused") << -1 << false << 0 << "no such base";
}

void TestEditPageTerms::cloudAddConflictAnswers()
{
    QFETCH(int, type);
    QFETCH(bool, fromSelection);
    QFETCH(int, termsAfter);
    QFETCH(QString, toast);
    GS::instance()->setLoggedIn();
    TBCtx::TermBase base;
    base.id = 301;
    base.name = QStringLiteral("Ships");
    m_page->addTermBaseItem(base, 1, SubtitleEditPage::cloudTermBasePath(301, "Ships"));
    child<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    // A negative type makes the service refuse the query, and its description should reach the
    // user as the toast.
    if (type < 0)
        m_service.setReply("/pc/queryTerm4Orig", {{"code", 500}, {"desc", "no such base"}});
    else
        m_service.setReply("/pc/queryTerm4Orig",
                           {{"code", 200}, {"data", QJsonObject{{"type", type}}}});
    m_service.setReply("/pc/saveTerm",
                       {{"code", 200},
                        {"data", QJsonObject{{"termId", 9001}, {"statusStr", "new"},
                                             {"declension", "mast\nmasts"},
                                             {"lastModifyTimeNum", 7000}}}});
    auto term = [](QDialog* dialog) {
        TBCtx::Term proposed = static_cast<TermEditDialog*>(dialog)->term();
        proposed.originalText = QStringLiteral("mast");
        // The typed form differs from the one in the service's reply, so the check at the end can
        // tell which of the two was stored.
        proposed.declension = QStringList{"typed"};
        static_cast<TermEditDialog*>(dialog)->setTerm(proposed);
        // Adding from a selection uses the bases ticked in the dialog, while the add button uses
        // the current row, which is the same base here.
        static_cast<TermEditDialog*>(dialog)->setSelectedTermBaseIds({301});
    };
    m_host.scripts[Dialog::TermAdd] << accept(term);
    if (fromSelection) {
        QTextCursor cursor(m_page->originalEdit()->document());
        m_page->originalEdit()->setPlainText(QStringLiteral("mast"));
        cursor = m_page->originalEdit()->textCursor();
        cursor.select(QTextCursor::Document);
        m_page->originalEdit()->setTextCursor(cursor);
        m_page->onAddToTerms();
    } else {
        m_page->on_addTermButton_clicked();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_service.requestsTo("/pc/queryTerm4Orig").size() == 1, kWaitMs);
    // A new term takes two round trips, the query and then the save, so the row is waited for
    // before the toast is compared.
    if (type == 3)
        QTRY_COMPARE_WITH_TIMEOUT(rowAt(0)->termBase().termCount(), 1, kWaitMs);
    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(m_host.toasts.value(0), toast, kWaitMs);
    // Catches a save request or a toast that comes late in the cases that should have none.
    QTest::qWait(100);
    QCOMPARE(rowAt(0)->termBase().termCount(), termsAfter);
    QCOMPARE(m_service.requestsTo("/pc/saveTerm").size(), type == 3 ? 1 : 0);
    if (toast.isEmpty())
        QVERIFY(m_host.toasts.isEmpty());
    // A conflict met from the add button is settled at once; one from a selection is listed.
    QCOMPARE(m_host.conflicts, type == 2 && !fromSelection ? QStringList{"mast"} : QStringList());
    if (type == 3) {
        TBCtx::Term stored;
        // The term is stored under the id given by the service, 9001, and not under an id of its
        // own.
        QVERIFY(rowAt(0)->termBase().term(9001, stored));
        QCOMPARE(stored.statusStr, QStringLiteral("new"));
        // The add button takes the forms from the reply "mast\nmasts" without its first one.
        // Adding from a selection keeps what was typed.
        QCOMPARE(stored.declension,
                 fromSelection ? QStringList{"typed"} : QStringList{"masts"});
        QCOMPARE(rowAt(0)->lastModifyTime(), qint64(7000));
        QCOMPARE(termsModel()->rowCount(), 1);
        QCOMPARE(m_page->termToBaseMap().value(9001), qint64(301));
    }
}

void TestEditPageTerms::cloudEditAndRemove()
{
    GS::instance()->setLoggedIn();
    m_page->loadTermBasesFromJson({cloudBase(301, "Ships", 10, {cloudTerm(1, "mast"), cloudTerm(2, "keel")})});
    child<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    QCOMPARE(termsModel()->rowCount(), 2);

    // When adding, type 1 meant that nothing was saved. For an edit the same answer is followed by
    // the save, as the changed status below shows.
    m_service.setReply("/pc/queryTerm4Orig", {{"code", 200}, {"data", QJsonObject{{"type", 1}}}});
    m_service.setReply("/pc/saveTerm",
                       {{"code", 200},
                        {"data", QJsonObject{{"statusStr", "changed"}, {"declension", "x\ny"},
                                             {"lastModifyTimeNum", 20}}}});
    child<QTableView>(m_page, "termsTable")->setCurrentIndex(termsModel()->index(0, 0));
    // The item in the first column carries the term's id. It is read from there because the order
    // of the rows is not assumed.
    const qint64 editedId = termsModel()->item(0, 0)->data(Qt::UserRole + 1).toLongLong();
    m_host.scripts[Dialog::TermEdit] << accept();
    m_page->on_editTermButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_host.toasts.value(0), QStringLiteral("Modify term successfully"), kWaitMs);
    QCOMPARE(termsModel()->item(0, 5)->text(), QStringLiteral("changed"));
    TBCtx::Term edited;
    QVERIFY(rowAt(0)->termBase().term(editedId, edited));
    // The reply's first form "x" is dropped although it is not the term's text, so it is left out
    // by its place and not by comparison.
    QCOMPARE(edited.declension, QStringList{"y"});
    QCOMPARE(m_service.requestsTo("/pc/queryTerm4Orig").first().toObject().value("form").toArray().size() > 0, true);
    // An edit names its own term in the query, so the service can tell it from a new one.
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/queryTerm4Orig").first(), "form", "termId"),
             QString::number(editedId));

    m_service.setReply("/pc/removeTerms", {{"code", 500}, {"desc", "locked"}});
    child<QTableView>(m_page, "termsTable")->selectRow(1);
    m_page->on_removeTermButton_clicked();
    // The list already holds the toast of the edit, so the refusal is the second entry. A refused
    // removal leaves both terms in place.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.toasts.value(1), QStringLiteral("locked"), kWaitMs);
    QCOMPARE(rowAt(0)->termBase().termCount(), 2);

    // The number in the reply is the base's new modification time, and the row takes it over.
    m_service.setReply("/pc/removeTerms", {{"code", 200}, {"data", 30}});
    child<QTableView>(m_page, "termsTable")->selectRow(1);
    m_page->on_removeTermButton_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(rowAt(0)->termBase().termCount(), 1, kWaitMs);
    QCOMPARE(termsModel()->rowCount(), 1);
    QCOMPARE(rowAt(0)->lastModifyTime(), qint64(30));
    QCOMPARE(m_host.toasts.last(), QStringLiteral("Remove term successfully"));
}

void TestEditPageTerms::statusPollRemovesGoneAndReloadsStale()
{
    GS::instance()->setLoggedIn();
    m_page->loadTermBasesFromJson({cloudBase(301, "Old", 10, {cloudTerm(1, "mast")}),
                                   cloudBase(302, "Gone", 10, {cloudTerm(2, "keel")}),
                                   cloudBase(303, "Fresh", 50, {cloudTerm(3, "hull")})});
    loadLocal(writeTerms("local.tbx", {"sea\tmer"}));
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 4);

    m_service.setReply("/pc/queryTermDetail",
                       {{"code", 200},
                        {"data", QJsonArray{cloudBase(301, "Old", 40, {cloudTerm(1, "mast"), cloudTerm(4, "deck")}),
                                            cloudBase(304, "New", 40, {cloudTerm(5, "bow")})}}});
    // Against the loaded rows, 301 is older than 40, 303 is unchanged at 50, 304 is unknown and
    // 302 is missing. So 302 goes, 301 and 304 are fetched and 303 is left alone. The local base
    // is not named either, but it stays because the poll concerns cloud bases.
    m_page->onTermBasesTemplatesStatusResponsed({{301, 40}, {303, 50}, {304, 40}}, {});

    // Four rows minus the gone one, counted before any reply can arrive. The fetched 304 then
    // brings the count back to four, while 301 is refreshed in its existing row.
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 3); // the gone base at once
    QTRY_COMPARE_WITH_TIMEOUT(child<QListWidget>(m_page, "termBaseList")->count(), 4, kWaitMs);
    const QJsonObject sent =
        m_service.requestsTo("/pc/queryTermDetail").first().toObject().value("json").toObject();
    QCOMPARE(sent.value("baseIds").toArray(), QJsonArray({301, 304}));
    QList<qint64> ids;
    for (int row = 0; row < child<QListWidget>(m_page, "termBaseList")->count(); ++row)
        ids << rowAt(row)->termBase().id;
    QVERIFY(!ids.contains(302));
    QVERIFY(ids.contains(304));
    // Term 4 exists only in the newer version of 301, so its entry shows that the reload replaced
    // the base's terms.
    QCOMPARE(m_page->termToBaseMap().value(4), qint64(301));
    QCOMPARE(m_page->referencedCloudTermBaseIds(), QList<qint64>({301, 303, 304}));

    // Nothing stale: the gone rows only go.
    m_service.clearRequests();
    // The times now equal those of the rows, so nothing is fetched. 303 is no longer named and
    // goes, which leaves 301, 304 and the local base.
    m_page->onTermBasesStatusResponsed({{301, 40}, {304, 40}});
    QCOMPARE(child<QListWidget>(m_page, "termBaseList")->count(), 3);
    QTest::qWait(100);
    QCOMPARE(m_service.requestsTo("/pc/queryTermDetail").size(), 0);
    QVERIFY(!m_page->referencedCloudTermBaseIds().contains(303));
}

void TestEditPageTerms::matchedTermsFollowTheWorker()
{
    loadLocal(writeTerms("a.tbx", {"harbour\tport"}));
    // The page must be shown, since the checks on the panel's visibility below depend on it.
    m_page->show();
    child<SubtitleTableView>(m_page, "subtitleTable")->selectRow(0);
    QSignalSpy checks(m_page, &SubtitleEditPage::checkCurrentMatchedTerms);
    // Typed into the boxes but not saved to the line. The request to the worker must carry this
    // text and not the stored line.
    m_page->originalEdit()->setPlainText(QStringLiteral("typed original"));
    m_page->translationEdit()->setPlainText(QStringLiteral("typed translation"));

    // setChecked() has no effect on a button that is not checkable, so this is set first.
    child<QPushButton>(m_page, "showMatchedTermButton")->setCheckable(true);
    child<QPushButton>(m_page, "showMatchedTermButton")->setChecked(true);
    m_page->matchedTermDialog()->show();
    // No script is queued, so the dialog counts as cancelled.
    m_page->on_addTermButton_clicked(); // cancelled: nothing changes, nothing checked
    QCOMPARE(checks.size(), 0);
    m_host.scripts[Dialog::TermAdd] << accept();
    m_page->on_addTermButton_clicked();
    QCOMPARE(checks.size(), 1);
    const auto line = checks.first().at(0).value<SubCtx::SubtitleDialog>();
    QCOMPARE(line.ext.original, QStringLiteral("typed original"));
    QCOMPARE(line.ext.translation, QStringLiteral("typed translation"));
    // The list sent along already holds the term that was just added, so the check runs after the
    // change and not before it.
    QCOMPARE(checks.first().at(1).value<QList<TBCtx::Term>>().size(), 2);

    TBCtx::Term found = m_page->allTerms().first();
    // Called directly in place of the worker's answer: terms open the panel, and an empty list
    // clears and hides it.
    m_page->onFinishedCheckMatchedTerms({found});
    MatchedTermDialog* panel = m_page->matchedTermDialog();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->hasTerms());
    // A marker text that shows that emptying the panel leaves the user's clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    m_page->onFinishedCheckMatchedTerms({});
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->hasTerms());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

    QSignalSpy shown(m_page, &SubtitleEditPage::showMatchedTerm);
    panel->show();
    // setChecked() does not emit clicked(), so the slot is called by hand after the state has
    // changed, in the order a real click would follow.
    child<QPushButton>(m_page, "showMatchedTermButton")->setChecked(false);
    m_page->on_showMatchedTermButton_clicked();
    QVERIFY(!panel->isVisible());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().at(0).toBool(), false);
}

// Moving to a line asks the worker for its terms; the popup that answer opens gives the term keys
// of the edit boxes their words.
void TestEditPageTerms::currentLineBringsItsTermsAndKeys()
{
    loadLocal(writeTerms("a.tbx", {"harbour\t港口", "light\t灯"}));
    QList<SubCtx::SubtitleDialog> asked;
    // The worker's part: the terms whose original the line holds.
    connect(m_page, &SubtitleEditPage::checkCurrentMatchedTerms, this,
            [&](const SubCtx::SubtitleDialog& line, const QList<TBCtx::Term>& terms) {
                asked << line;
                QList<TBCtx::Term> found;
                for (const TBCtx::Term& term : terms) {
                    if (line.ext.original.contains(term.originalText))
                        found << term;
                }
                // The answer is queued so that it arrives after selectRow() has returned, as it
                // would from a worker in another thread.
                QMetaObject::invokeMethod(
                    m_page, [this, found] { m_page->onFinishedCheckMatchedTerms(found); },
                    Qt::QueuedConnection);
            });
    m_page->show();
    // The window must really be on the screen before the panel's visibility and the keyboard focus
    // can be relied on.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    auto* table = child<SubtitleTableView>(m_page, "subtitleTable");
    MatchedTermDialog* panel = m_page->matchedTermDialog();
    // Starts on the line without terms. Going to row 0 afterwards is then a real change of line,
    // and the hidden panel has to open again.
    table->selectRow(1);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.last().ext.original, QStringLiteral("no terms"));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), kWaitMs);

    // Counted before the move, so the next check shows that one change of line makes exactly one
    // request.
    const int before = asked.size();
    table->selectRow(0);
    QCOMPARE(asked.size(), before + 1);
    QCOMPARE(asked.last().ext.original, QStringLiteral("the harbour light"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
    // The index counts from 0, so 1 is the second matched term, and true asks for its translation.
    QCOMPARE(panel->termTextAt(1, true), QString::fromUtf8("灯"));

    QPlainTextEdit* translation = m_page->translationEdit();
    translation->setFocus();
    translation->moveCursor(QTextCursor::End);
    // Ctrl+2 inserts the second term's translation at the cursor. With the cursor at the end,
    // "港口的灯" becomes "港口的灯灯".
    QTest::keyClick(translation, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(translation->toPlainText(), QString::fromUtf8("港口的灯灯"));
}

// The popup of the current line's terms opens at the page's bottom-right, 50 pixels in.
void TestEditPageTerms::matchedTermsStandBesideTheEditor()
{
    // The page is made large so that the popup has room at its bottom-right corner with the margin
    // left over.
    m_page->resize(1500, 850);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    child<SubtitleTableView>(m_page, "subtitleTable")->selectRow(0);
    TBCtx::Term harbour;
    harbour.id = 1;
    harbour.originalText = QStringLiteral("harbour");
    harbour.translateText = QString::fromUtf8("港口");
    harbour.status4TransStr = QStringLiteral("Confirmed");
    // Copied from the first term so that the status carries over, then given its own id and texts.
    TBCtx::Term light = harbour;
    light.id = 2;
    light.originalText = QStringLiteral("light");
    light.translateText = QString::fromUtf8("灯");
    m_page->onFinishedCheckMatchedTerms({harbour, light});
    MatchedTermDialog* panel = m_page->matchedTermDialog();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The popup is a window of its own and its geometry is in screen coordinates, so the page's
    // rectangle is converted to the same system.
    const QRect page(m_page->mapToGlobal(QPoint(0, 0)), m_page->size());
    // QRect's right() is left plus width minus 1. Both sides use the same convention, so the
    // difference is exactly 50 pixels.
    QCOMPARE(panel->frameGeometry().right(), page.right() - 50);
    QCOMPARE(panel->frameGeometry().bottom(), page.bottom() - 50);
    QCOMPARE(panel->termTextAt(1, true), QString::fromUtf8("灯"));

    // A picture is saved only if this variable names a file, so ordinary runs write nothing.
    const QString shot = qEnvironmentVariable("EDIT_PAGE_MATCHED_TERM_SHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(200);
        // The whole screen is captured, because a picture of the page alone would not contain the
        // separate popup window. The short wait before it lets both finish painting.
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    }
}

// Provides main() with the application object that widgets need. The class is declared in a source
// file and not in a header, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestEditPageTerms)
#include "tst_editpageterms.moc"
