// The edit page's export menu: which list the export dialog opens with, and what the page tells
// after the dialog closed.

#include "../support/editpagetesthost.h"
#include "../support/editprojectfile.h"

#include "Frames/filetools/exportmultilangsdialog.h"
#include "Frames/filetools/subtitleexportdialog.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Takes the desktop's place when a file URL is opened, so a folder the page wants to show ends up
// in a list and no window appears. Qt finds the slot by its name through the meta-object, hence
// Q_OBJECT and the single QUrl argument.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Each test gets a fresh page wired to m_host. The test puts a lambda in onExec and starts the
// export from an action or a toolbar button; the lambda then plays the user: it reads the dialog,
// may press its button, and returns the result the page sees. Afterwards the test compares what
// the host noted in executed, boxes and toasts.
class TestEditPageExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuOpensItsList_data();
    void menuOpensItsList();
    void outcomeIsTold_data();
    void outcomeIsTold();
    void exportOffersItselfOnceAFileIsOpen();
    void versionsAreNamedAfterTheFileOrTask_data();
    void versionsAreNamedAfterTheFileOrTask();

private:
    void trigger(const QString& text);

    // Texts of message boxes that went past the host; cleanup() fails the test if one is listed
    // here.
    QStringList m_escaped;
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    UrlRecorder m_urls;
    // Shared by all data rows, so a file written for one row is still there for the next.
    QTemporaryDir m_dir;
};

void TestEditPageExport::initTestCase()
{
    GlobalSettings::instance()->init();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    QVERIFY(m_dir.isValid());
}

void TestEditPageExport::init()
{
    catchRealBoxes(m_escaped);
    // Assigned before the new page gets the address. init() runs ahead of each data row, so this
    // drops the names, boxes, toasts and lambda left by the row before.
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    loadLines(*m_page, {testLine(0, 1000, QStringLiteral("one")), testLine(1000, 2000, QStringLiteral("two"))});
}

void TestEditPageExport::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// QFAIL returns from this helper alone: after an unknown text the calling test goes on, though it
// is already marked as failed.
void TestEditPageExport::trigger(const QString& text)
{
    for (QAction* action : m_page->findChildren<QAction*>()) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(text));
}

void TestEditPageExport::menuOpensItsList_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstFormat");
    QTest::newRow("text") << "Export text subtitle" << "Export subtitle" << "SubRip(*.srt)";
    QTest::newRow("xml") << "Export XML subtitle" << "export XML sequence" << "Final Cut Pro Xml(*.xml)";
}

void TestEditPageExport::menuOpensItsList()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, firstFormat);
    QString seenTitle, seenFormat;
    m_host.onExec = [&](QDialog* dialog) {
        seenTitle = dialog->windowTitle();
        // The first entry is enough to tell the two lists apart: SubRip for text, Final Cut Pro
        // for XML.
        seenFormat = dialog->findChild<QComboBox*>(QStringLiteral("subFormatComboBox"))->itemText(0);
        return int(QDialog::Rejected);
    };
    trigger(action);
    QCOMPARE(m_host.executed, QStringList{QStringLiteral("SubtitleExportDialog")});
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenFormat, firstFormat);
    QVERIFY(m_host.boxes.isEmpty());
    QVERIFY(m_host.toasts.isEmpty());
}

void TestEditPageExport::outcomeIsTold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("toast");
    QTest::newRow("written") << "out.srt" << "" << "Export completed.";
    // No test creates the folder "missing" inside m_dir, so the target cannot be opened for
    // writing.
    QTest::newRow("failed") << "missing/out.srt" << "Export Failed!" << "";
}

void TestEditPageExport::outcomeIsTold()
{
    QFETCH(QString, target);
    QFETCH(QString, box);
    QFETCH(QString, toast);
    const QString chosen = m_dir.filePath(target);
    m_host.onExec = [&](QDialog* dialog) {
        Common::setFileChooserHandler([&](const Common::FileChooserRequest&) { return QStringList{chosen}; });
        // The chooser handler has to be in place before this call, so that the slot gets the
        // chosen path from it and not from a real file dialog.
        static_cast<SubtitleExportDialog*>(dialog)->on_exportButton_clicked();
        catchRealBoxes(m_escaped);
        return dialog->result();
    };
    trigger(QStringLiteral("Export text subtitle"));
    // An empty column stands for no message at all: success must leave boxes empty, failure must
    // leave toasts empty.
    QCOMPARE(m_host.boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_host.toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(QFileInfo::exists(chosen), box.isEmpty());
}

void TestEditPageExport::exportOffersItselfOnceAFileIsOpen()
{
    // init() has already loaded two lines, yet the button is still disabled: lines alone do not
    // enable it, an opened project does.
    QToolButton* exportButton = m_page->toolbarButton(QStringLiteral("Subtitle partition"));
    QVERIFY(!exportButton->isEnabled());
    const QString project = m_dir.filePath(QStringLiteral("open.zvuml"));
    QVERIFY(writeEditProject(project, {QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(m_page->openSubtitle(project, true, false, false, false));
    QVERIFY(exportButton->isEnabled());
    QVERIFY(m_page->toolbarButton(QStringLiteral("Export versions"))->isEnabled());
}

void TestEditPageExport::versionsAreNamedAfterTheFileOrTask_data()
{
    QTest::addColumn<QString>("taskName");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("file") << "" << int(QDialog::Accepted) << "episode";
    // A slash cannot be part of a file name, so "Ep 1/2" becomes "Ep 1_2". With an empty task name
    // the project file gives the name: episode.zvuml yields "episode".
    QTest::newRow("task") << "Ep 1/2" << int(QDialog::Accepted) << "Ep 1_2";
    QTest::newRow("cancelled") << "" << int(QDialog::Rejected) << "episode";
}

void TestEditPageExport::versionsAreNamedAfterTheFileOrTask()
{
    QFETCH(QString, taskName);
    QFETCH(int, result);
    QFETCH(QString, baseName);
    // The "file" row leaves episode.EN.ass in the shared folder. The "cancelled" row expects that
    // same file to be absent and would fail without this removal.
    QFile::remove(m_dir.filePath(baseName + QStringLiteral(".EN.ass")));
    const QString project = m_dir.filePath(QStringLiteral("episode.zvuml"));
    QVERIFY(writeEditProject(project, {QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(m_page->openSubtitle(project, true, false, false, false));
    m_page->projectData().setTaskName(taskName);
    // The recorder outlives the data row; a folder opened for an earlier row would otherwise count
    // for this one.
    m_urls.urls.clear();
    QString seenFolder, seenName;
    m_host.onExec = [&](QDialog* dialog) {
        auto* versions = static_cast<ExportMultiLangsDialog*>(dialog);
        seenFolder = versions->outputDir();
        seenName = versions->baseName();
        if (result == QDialog::Accepted) {
            for (QTableWidgetItem* item : versions->findChild<QTableWidget*>()->findItems(QStringLiteral("srt"), Qt::MatchStartsWith))
                item->setCheckState(Qt::Unchecked);
            versions->on_okButton_clicked();
        }
        return versions->result();
    };
    m_page->toolbarButton(QStringLiteral("Export versions"))->click();
    QCOMPARE(m_host.executed, QStringList{QStringLiteral("ExportMultiLangsDialog")});
    QCOMPARE(seenFolder, QDir::toNativeSeparators(m_dir.path()));
    QCOMPARE(seenName, baseName);
    QCOMPARE(QFileInfo::exists(m_dir.filePath(baseName + QStringLiteral(".EN.ass"))),
             result == QDialog::Accepted);
    // The folder opens once the session bus has said that no file manager shows the file.
    if (result == QDialog::Accepted)
        QTRY_VERIFY(!m_urls.urls.isEmpty());
    else
        QVERIFY(m_urls.urls.isEmpty());
}

// The classes with Q_OBJECT are declared in this .cpp, so their generated code has to be included
// below them; without it the program does not link.
QTEST_MAIN(TestEditPageExport)
#include "tst_editpageexport.moc"
