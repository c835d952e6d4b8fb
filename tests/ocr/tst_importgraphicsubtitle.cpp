// Opening image subtitles: our own PGS and VobSub exports decoded into pictures and rows, their
// recognition against the stand-in service, the SRT that Save writes and the project opening
// takes, and the frame-rate question of frame-based text subtitles.

#include "exportgraphicfixture.h"
#include "imagesubtitlereader.h"

#include "Frames/defaultprojectmanagehost.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/ocr/importgraphicsubtitlepreviewdialog.h"
#include "Frames/ocr/importparameterextdialog.h"
#include "core/globalsettings.h"
#include "project/projectmanage.h"
#include "widgets/common_dialogs.h"

#include "tests/support/fakeservice.h"
#include "tests/support/namedchild.h"
#include "tests/support/pgssegments.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/workerthread.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace ExportFixture;

namespace {

// The real dialogs, with the import dialog after them accepted as it is.
class AcceptingHost : public DefaultProjectManageHost
{
public:
    // Keeps the message instead of showing a box, which would block the run; projectOpensPgs()
    // prints the list when opening fails.
    void information(const QString& text, QWidget*) override { informations << text; }
    bool importFile(const QString& path, const SubCtx::SubtitleData&, const QString&,
                    const QString&, int, bool imageMode, QWidget*,
                    ImportDialogResult& result) override
    {
        importedPath = path;
        result = import;
        // In image mode the result names the very file that was asked about; otherwise
        // subtitlePath stays as `import` has it.
        if (imageMode)
            result.subtitlePath = path;
        return true;
    }
    // The answer that importFile() copies out. Opening fills in the codec and the project path, so
    // an Opening has to exist before openProject() is called.
    ImportDialogResult import;
    QString importedPath;
    QStringList informations;
};

// A project manager over an empty model, asking `host`, whose import makes `projectPath`.
struct Opening {
    // The manager is given the host's address, so the host must outlive the Opening. Changing
    // host.import after the manager is built is early enough, because importFile() reads it at the
    // time of the call.
    Opening(AcceptingHost& host, const QString& projectPath)
        : manager(&data, &model, &current, &video, nullptr, false, 2, &host)
    {
        host.import.codecName = QStringLiteral("UTF-8");
        host.import.projectFilePath = projectPath;
    }
    ProjectData data;
    MemoryModel model;
    QString current;
    QString video;
    // Declared last, so the four members whose addresses it takes are constructed before it and
    // destroyed after it.
    ProjectManage manager;
};

// Gives one "start-end" string per row from the shown text of columns 1 and 2.
// QTableWidget::item() returns null for a cell that was never filled, so the table must have items
// in both columns.
QStringList rowTimes(QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 1)->text() + QLatin1Char('-') + table->item(row, 2)->text();
    return rows;
}

} // namespace

// Makes its own input by running the real export dialog, then opens the result in the preview
// dialog, directly or through a project manager or the edit page's host. The three-line PGS file
// from initTestCase() is shared by most cases, which read it without changing it. Login state,
// service replies and the dialog handler are global to the process, so init() and cleanup() put
// them back around each case and data row.
class TestImportGraphicSubtitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decodesOwnPgs();
    void sameStartAndOpenEnd();
    void decodesOwnVobSub();
    void undecodableFiles_data();
    void undecodableFiles();
    void recognitionRuns();
    void recognitionFailures_data();
    void recognitionFailures();
    void zoomModes();
    void saveWritesTheSrt();
    void failedSaveKeepsTheDialog();
    void projectOpensPgs();
    void frameRateDialog_data();
    void frameRateDialog();
    void projectAsksMicroDvdRate();
    void editPageHostRunsTheDialogs();

private:
    QString exported(int format, const QString& name, const QList<SubCtx::SubtitleDialog>& lines);
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    FakeService m_service;
    // Path of the shared PGS file with lines at 1, 3 and 5 s; the third ends at 6500 ms when
    // exported and at 6520 ms when read back.
    QString m_sup;
    // Made anew by init() for each case, so its list of boxes starts empty and counts such as "one
    // box" hold.
    std::unique_ptr<Answers> m_answers;
};

// Exports the lines through the real dialog and returns the written file's path, or an empty
// string if the export times out or ends with any other message than the success box. Callers must
// check for the empty string. The index is that of the format combo: 0 is used for VobSub and 1
// for PGS.
QString TestImportGraphicSubtitle::exported(int format, const QString& name,
                                            const QList<SubCtx::SubtitleDialog>& lines)
{
    // Declared before the dialog and so destroyed after it, which keeps the worker alive as long
    // as the dialog connected to it.
    WorkerThread thread;
    thread.start();
    OpenDocument open(document(lines));
    ExportGraphicDialog dialog(&open.project, &open.model);
    child<QSpinBox>(&dialog, "videoWSpin")->setValue(320);
    child<QSpinBox>(&dialog, "videoHSpin")->setValue(180);
    // Both directions are queued: the export runs in the worker's thread and the result comes back
    // through this thread's event loop.
    QObject::connect(&dialog, &ExportGraphicDialog::exportPgs, thread.worker(),
                     &AppWorker::doExportPgs, Qt::QueuedConnection);
    QObject::connect(thread.worker(), &AppWorker::exportPgsFinished, &dialog,
                     &ExportGraphicDialog::onExportPgsFinished, Qt::QueuedConnection);
    Answers answers;
    answers.chosen = path(name);
    child<QComboBox>(&dialog, "exportFormatCombo")->setCurrentIndex(format);
    QTest::mouseClick(child<QPushButton>(&dialog, "exportButton"), Qt::LeftButton);
    // qWaitFor() keeps the event loop turning, without which the queued finish signal would not be
    // delivered. The 60 s are an upper limit; the wait ends with the first box.
    if (!QTest::qWaitFor([&] { return !answers.boxes.isEmpty(); }, 60000)
        || answers.boxes != QStringList{"Export succ!"})
        return {};
    return path(name);
}

void TestImportGraphicSubtitle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    // The settings object is one for the process, so these values hold for all cases. A case that
    // changes one has to put it back itself, as failedSaveKeepsTheDialog() does.
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->setValue(GlobalSettings::UserDataPath, path("user"));
    m_sup = exported(1, "three.sup",
                     {line(1000, 2000, QStringLiteral("one")),
                      line(3000, 4000, QStringLiteral("two")),
                      line(5000, 6500, QStringLiteral("three"))});
    QVERIFY(!m_sup.isEmpty());
}

void TestImportGraphicSubtitle::init()
{
    m_answers = std::make_unique<Answers>();
    // Undoes the logout of the "not logged in" row, which would otherwise make later recognition
    // runs stop at the login box.
    GlobalSettings::instance()->setLoggedIn();
    m_service.clearReplies();
    m_service.clearRequests();
}

void TestImportGraphicSubtitle::cleanup()
{
    // The handlers set by projectOpensPgs() and projectAsksMicroDvdRate() capture local variables
    // by reference. They must be gone before another case opens a dialog, also when a failed check
    // left the case early.
    Common::setDialogHandler({});
    m_answers.reset();
}

void TestImportGraphicSubtitle::decodesOwnPgs()
{
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    QVERIFY(dialog.isDecoded());
    // A picture is named by start, duration and a running number: "5000 ++ 1520 ++ 1.jpg" starts
    // at 5000 and lasts until 6520. The third line was exported with its end at 6500, which is no
    // multiple of 40 ms; 6520 is 163 * 40. The other times are multiples of 40 and come back
    // unchanged.
    QCOMPARE(QDir(dialog.imagesFolder()).entryList(QDir::Files, QDir::Name),
             (QStringList{"1000 ++ 1000 ++ 1.jpg", "3000 ++ 1000 ++ 1.jpg",
                          "5000 ++ 1520 ++ 1.jpg"}));
    QCOMPARE(rowTimes(dialog.table()),
             (QStringList{"00:00:01,000-00:00:02,000", "00:00:03,000-00:00:04,000",
                          "00:00:05,000-00:00:06,520"}));
    QTableWidgetItem* first = dialog.table()->item(0, 0);
    QCOMPARE(first->data(ImportGraphicSubtitlePreviewDialog::StartRole).toInt(), 1000);
    QCOMPARE(first->data(ImportGraphicSubtitlePreviewDialog::EndRole).toInt(), 2000);
    QVERIFY(!QImage(first->data(ImportGraphicSubtitlePreviewDialog::PathRole).toString()).isNull());
    // The pictures live in a folder of their own, never beside the user's file.
    QVERIFY(!QFileInfo::exists(path("three-tmpImages")));
    // Taken before closing, since close() is expected to delete the folder.
    const QString folder = dialog.imagesFolder();
    dialog.close();
    QVERIFY(!QFileInfo::exists(folder));
}

void TestImportGraphicSubtitle::sameStartAndOpenEnd()
{
    // Two streams one after the other give two pictures at 1 s; the second loses its clearing
    // display set, so its end is never known.
    const QString one = exported(1, "same.sup", {line(1000, 2000, QStringLiteral("first"))});
    QVERIFY(!one.isEmpty());
    QByteArray bytes;
    QFile file(one);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray single = file.readAll();
    const QVector<PgsSegments::Segment> segments = PgsSegments::parse(single);
    QVERIFY(!segments.isEmpty());
    // Byte offset of the last composition segment, the one that opens the clearing display set.
    int lastSet = 0;
    int at = 0;
    for (const PgsSegments::Segment& segment : segments) {
        if (segment.type == PgsSegments::Pcs)
            lastSet = at;
        // Each segment in a .sup file has a 13-byte header before its payload: 2 bytes of magic, 4
        // and 4 of time stamps, 1 of type and 2 of size. Leaving it out would let the offset drift
        // and the cut fall inside a segment.
        at += 13 + segment.payload.size();
    }
    const QString joined = path("joined.sup");
    // The first copy is complete; the second is cut just before its clearing set. Both keep their
    // own time stamps, so the start of 1000 ms occurs twice.
    QVERIFY(ProjectManage::writeBytes(joined, single + single.left(lastSet)));

    ImportGraphicSubtitlePreviewDialog dialog(joined);
    QVERIFY(dialog.isDecoded());
    // The running number keeps the two pictures with the same start apart. An unknown end appears
    // as a duration of 4294967295, the largest unsigned 32-bit value, which must not be added to
    // the start as if it were a real length.
    QCOMPARE(QDir(dialog.imagesFolder()).entryList(QDir::Files, QDir::Name),
             (QStringList{"1000 ++ 1000 ++ 1.jpg", "1000 ++ 4294967295 ++ 2.jpg"}));
    // The open end reads as 0: the last row ends at its start.
    QCOMPARE(rowTimes(dialog.table()),
             (QStringList{"00:00:01,000-00:00:02,000", "00:00:01,000-00:00:01,000"}));
}

void TestImportGraphicSubtitle::decodesOwnVobSub()
{
    const QString sub = exported(0, "pair.sub",
                                 {line(1000, 2000, QStringLiteral("one")),
                                  line(3000, 4000, QStringLiteral("two"))});
    QVERIFY(!sub.isEmpty());
    // VobSub is a pair of files: the .sub holds the pictures and the .idx the index, and the .idx
    // is the one opened here.
    ImportGraphicSubtitlePreviewDialog dialog(path("pair.idx"));
    QVERIFY(dialog.isDecoded());
    QCOMPARE(dialog.table()->rowCount(), 2);
    QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("00:00:01,000"));
    QCOMPARE(dialog.table()->item(1, 1)->text(), QStringLiteral("00:00:03,000"));
    // The end is compared only with the start of 1000 ms, so this case does not fix the exact end.
    QVERIFY(dialog.table()->item(0, 0)->data(ImportGraphicSubtitlePreviewDialog::EndRole).toInt()
            > 1000);
}

void TestImportGraphicSubtitle::undecodableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not media") << QByteArray("hello, not a subtitle\n");
    QTest::newRow("empty") << QByteArray();
}

void TestImportGraphicSubtitle::undecodableFiles()
{
    QFETCH(QByteArray, bytes);
    const QString file = path("bad.sup");
    // Both rows use the same name, so the second must replace the first one's content completely.
    QVERIFY(ProjectManage::writeBytes(file, bytes));
    ImportGraphicSubtitlePreviewDialog dialog(file);
    QVERIFY(!dialog.isDecoded());
    QCOMPARE(dialog.table()->rowCount(), 0);
}

void TestImportGraphicSubtitle::recognitionRuns()
{
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    QTableWidget* table = dialog.table();
    // A hand-typed row is never sent.
    table->setCurrentCell(1, 3);
    // The editor belongs to the current row, so the cell has to be selected before the text is
    // set.
    dialog.textEdit()->setPlainText(QStringLiteral("typed"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("typed"));

    // Holds the reply back for 20 s, so that the stop below surely arrives while a request is
    // still open.
    m_service.setReply("/pc/ocrPicOnce", QJsonObject{{"hang_ms", 20000}});
    // Invoked by name through the meta-object. A renamed slot still compiles here; the call then
    // returns false, which is not checked, and the case fails at a later comparison.
    QMetaObject::invokeMethod(&dialog, "on_startButton_clicked");
    QTRY_COMPARE(m_service.requests("api").size(), 1);
    QCOMPARE(dialog.notifyLabel()->text(), QStringLiteral("Processing: 2/3"));
    QMetaObject::invokeMethod(&dialog, "on_doStopButton_clicked");
    // The stop takes effect asynchronously; the start button coming back is the sign that the run
    // is over and may be started again.
    QTRY_VERIFY(child<QPushButton>(&dialog, "startButton")->isEnabled());
    QCOMPARE(m_answers->boxes, QStringList{"Operation canceled"});
    QCOMPARE(dialog.notifyLabel()->text(), QStringLiteral("Operation canceled"));

    // Start again: the rows still without text.
    m_service.setReply("/pc/ocrPicOnce",
                       QJsonObject{{"code", 200}, {"desc", "success"}, {"data", "seen"}});
    // Row 2 is made current so that the editor can be seen to follow when that row receives its
    // text.
    table->setCurrentCell(2, 3);
    QMetaObject::invokeMethod(&dialog, "on_startButton_clicked");
    QTRY_COMPARE(dialog.notifyLabel()->text(), QStringLiteral("Completing"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("seen"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("typed"));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("seen"));
    QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral("seen"));
    // The role separates recognised text from typed text: 1 for the row the service filled, 0 for
    // the one entered by hand.
    QCOMPARE(table->item(0, 0)->data(ImportGraphicSubtitlePreviewDialog::RecognisedRole).toInt(), 1);
    QCOMPARE(table->item(1, 0)->data(ImportGraphicSubtitlePreviewDialog::RecognisedRole).toInt(), 0);
    // The cancelled request counts as well: 1 from the first run plus one each for rows 0 and 2
    // makes 3. A fourth would mean that the typed row had been sent.
    QCOMPARE(m_service.requests("api").size(), 3);
    for (const QJsonValue& request : m_service.requests("api"))
        QCOMPARE(request.toObject().value("path").toString(), QStringLiteral("/pc/ocrPicOnce"));
}

void TestImportGraphicSubtitle::recognitionFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("box");
    QTest::newRow("not logged in") << QJsonObject() << false << "Please login!";
    // The service's own description is expected in the box word for word.
    QTest::newRow("service refuses")
        << QJsonObject{{"code", 500}, {"desc", "quota used up"}} << true << "quota used up";
    // A reply with code 200 but without "data" counts as a failure with its own message, not as an
    // empty text.
    QTest::newRow("no text member")
        << QJsonObject{{"code", 200}, {"desc", "success"}} << true
        << "The recognition gave no text.";
}

void TestImportGraphicSubtitle::recognitionFailures()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, loggedIn);
    QFETCH(QString, box);
    if (!loggedIn)
        GlobalSettings::instance()->setLoggedOut();
    m_service.setReply("/pc/ocrPicOnce", reply);
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    QMetaObject::invokeMethod(&dialog, "on_startButton_clicked");
    // One box although three rows wait for text: a refusal must not be repeated for each row.
    QTRY_COMPARE(m_answers->boxes.size(), 1);
    QCOMPARE(m_answers->boxes.first(), box);
    QVERIFY(child<QPushButton>(&dialog, "startButton")->isEnabled());
    QCOMPARE(dialog.table()->item(0, 3)->text(), QString());
}

void TestImportGraphicSubtitle::zoomModes()
{
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.table()->setCurrentCell(0, 1);
    QLabel* picture = dialog.graphicLabel();
    QVERIFY(picture->isVisible());
    // Size in the starting mode, remembered so that the way back to mode 0 can be compared with
    // it.
    const QSize fit = picture->size();
    // Loaded from the picture's file, so that it has the unscaled size whatever the label shows.
    const QImage source(dialog.table()->item(0, 0)
                            ->data(ImportGraphicSubtitlePreviewDialog::PathRole).toString());
    QWidget* contents = picture->parentWidget();
    const auto wheel = [contents](int delta) {
        QWheelEvent event(QPointF(5, 5), contents->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // sendEvent() delivers at once, so mode and size can be compared straight after the call.
        // The event goes to the label's parent, not to the label.
        QCoreApplication::sendEvent(contents, &event);
    };
    wheel(120);
    QCOMPARE(dialog.zoomMode(), 1);
    // QSize rounds when divided: a width of 45 gives 23, not 22. The dialog's halving has to round
    // the same way.
    QCOMPARE(picture->size(), source.size() / 2);
    wheel(120);
    // The modes run from 0 (fitted) over 1 (half size) to 2 (full size). This third turn up has
    // nowhere to go and must leave the mode at 2.
    wheel(120);
    QCOMPARE(dialog.zoomMode(), 2);
    QCOMPARE(picture->size(), source.size());
    // Three turns down for two steps: 2 to 1, 1 to 0, and the last must stay at 0.
    wheel(-120);
    wheel(-120);
    wheel(-120);
    QCOMPARE(dialog.zoomMode(), 0);
    QCOMPARE(picture->size(), fit);
}

void TestImportGraphicSubtitle::saveWritesTheSrt()
{
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    dialog.table()->setCurrentCell(0, 3);
    dialog.textEdit()->setPlainText(QStringLiteral("first line"));
    // Read before saving, because a successful save removes the pictures.
    const QString folder = dialog.imagesFolder();
    QMetaObject::invokeMethod(&dialog, "on_saveButton_clicked");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The file name is fixed inside the user data folder, so saving again writes to the same path.
    QCOMPARE(dialog.srtFile(), QDir::toNativeSeparators(path("user/graphicSrtTmpFile.srt")));
    QVERIFY(!QFileInfo::exists(folder));
    QFile srt(dialog.srtFile());
    QVERIFY(srt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(srt.readAll());
    // Lines end in CR LF, and the rest of the file is left unchecked, as the other two rows have
    // no text here.
    QVERIFY(text.startsWith("1\r\n00:00:01,000 --> 00:00:02,000\r\nfirst line\r\n"));
}

void TestImportGraphicSubtitle::failedSaveKeepsTheDialog()
{
    ReadOnlyFolder locked(path("locked"));
    if (!locked.binds())
        QSKIP("this machine cannot make a folder read-only");
    QVERIFY(locked.makeReadOnly());
    // Points to a folder inside the read-only one, where nothing can be written.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, locked.filePath("in"));
    ImportGraphicSubtitlePreviewDialog dialog(m_sup);
    QMetaObject::invokeMethod(&dialog, "on_saveButton_clicked");
    // Put back before the first check: a failing QCOMPARE returns from the function at once and
    // would leave the unwritable folder set for the cases after it.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, path("user"));
    // Rejected is also the value of a dialog that has not been finished; here it shows that the
    // save did not accept it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.srtFile(), QString());
    QCOMPARE(m_answers->boxes.size(), 1);
    QVERIFY(m_answers->boxes.first().startsWith("Unable to save the recognised subtitles."));
    QVERIFY(m_answers->boxes.first().contains(QDir::toNativeSeparators(locked.filePath("in"))));
    // After a failed save the pictures must stay, since the open dialog still refers to them.
    QVERIFY(QFileInfo::exists(dialog.imagesFolder()));
}

void TestImportGraphicSubtitle::projectOpensPgs()
{
    QSet<QString> shown;
    // Takes the place of the user: it fills each row, saves and hands back the dialog's result.
    // Any other kind of dialog is rejected, so an unexpected one would make the opening fail.
    Common::setDialogHandler([&shown](QDialog* opened) {
        auto* preview = qobject_cast<ImportGraphicSubtitlePreviewDialog*>(opened);
        if (!preview)
            return int(QDialog::Rejected);
        shown << preview->imagesFolder();
        for (int row = 0; row < preview->table()->rowCount(); ++row) {
            preview->table()->setCurrentCell(row, 3);
            preview->textEdit()->setPlainText(QStringLiteral("picture %1").arg(row + 1));
        }
        QMetaObject::invokeMethod(preview, "on_saveButton_clicked");
        return preview->result();
    });
    AcceptingHost host;
    Opening opening(host, path("opened.zvuml"));
    const MemoryModel& model = opening.model;
    const bool opened = opening.manager.openProject(m_sup, false);
    QVERIFY2(opened, qPrintable(host.informations.join('|') + "|" + host.importedPath));
    // One picture folder, so one preview was opened for the file.
    QCOMPARE(shown.size(), 1);
    // The import dialog is given the SRT written by Save, not the .sup file the project was asked
    // to open.
    QCOMPARE(host.importedPath, QDir::toNativeSeparators(path("user/graphicSrtTmpFile.srt")));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.lines().at(2).start, 5000);
    QCOMPARE(model.lines().at(2).end, 6520);
    // The text is accepted in either field, so the case does not fix which of the two an import
    // fills.
    QVERIFY(model.lines().at(1).ext.original.contains("picture 2")
            || model.lines().at(1).ext.translation.contains("picture 2"));
}

void TestImportGraphicSubtitle::frameRateDialog_data()
{
    QTest::addColumn<double>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("rate");

    // A preset of 0 means that none is set. The box shows 23.976, yet after Cancel frameRate()
    // gives 30: the shown entry counts only once OK is pressed.
    QTest::newRow("fresh") << 0.0 << "" << false << "23.976" << 30.0;
    QTest::newRow("preset 29.97") << 29.97 << "" << true << "29.97" << 29.97;
    // 50 is not in the list, so the box stays at 23.976, and OK takes that rather than the preset.
    QTest::newRow("unlisted 50") << 50.0 << "" << true << "23.976" << 23.976;
    QTest::newRow("typed 48") << 0.0 << "48" << true << "48" << 48.0;
    // The point is not accepted by the editor while the digits are, so typing 47.5 leaves 475.
    QTest::newRow("no decimal point") << 0.0 << "47.5" << true << "475" << 475.0;
    // The preset reaches the box but not the result, which stays at 30 after Cancel.
    QTest::newRow("cancel keeps 30") << 25.0 << "" << false << "25" << 30.0;
}

void TestImportGraphicSubtitle::frameRateDialog()
{
    QFETCH(double, preset);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QFETCH(double, rate);
    ImportParameterExtDialog dialog;
    if (preset > 0)
        dialog.setFrameRate(preset);
    QComboBox* combo = dialog.frameRateComboBox();
    if (!typed.isEmpty()) {
        combo->lineEdit()->clear();
        // Types key by key, so the editor's input rules apply to each character; setting the text
        // in one go would not exercise them in the same way.
        QTest::keyClicks(combo->lineEdit(), typed);
    }
    QCOMPARE(combo->currentText(), shown);
    QMetaObject::invokeMethod(&dialog, ok ? "on_okButton_clicked" : "on_cancelButton_clicked");
    QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.frameRate(), rate);
}

void TestImportGraphicSubtitle::projectAsksMicroDvdRate()
{
    QList<double> presets;
    Common::setDialogHandler([&presets](QDialog* opened) {
        auto* rates = qobject_cast<ImportParameterExtDialog*>(opened);
        if (!rates)
            return int(QDialog::Rejected);
        presets << rates->frameRateComboBox()->currentText().toDouble();
        // Chooses a rate that makes the times below easy to follow: one frame lasts 40 ms.
        rates->frameRateComboBox()->setCurrentText(QStringLiteral("25"));
        QMetaObject::invokeMethod(rates, "on_okButton_clicked");
        return rates->result();
    });
    const QString microDvd = path("movie.sub");
    // MicroDVD gives frame numbers instead of times, so the text alone cannot say when a line
    // shows.
    QVERIFY(ProjectManage::writeBytes(microDvd, "{0}{25}Hello\n{50}{100}There\n"));
    AcceptingHost host;
    Opening opening(host, path("movie.zvuml"));
    const MemoryModel& model = opening.model;
    QVERIFY(opening.manager.openProject(microDvd, false));
    // The rate must be asked for once per opening, not once per line.
    QCOMPARE(presets.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    // Frame 25 at 25 frames a second is 1000 ms; likewise frame 50 gives 2000 and frame 100 gives
    // 4000.
    QCOMPARE(model.lines().at(0).end, 1000);
    QCOMPARE(model.lines().at(1).start, 2000);
    QCOMPARE(model.lines().at(1).end, 4000);
}

void TestImportGraphicSubtitle::editPageHostRunsTheDialogs()
{
    // The edit page's host runs them through its own dialog seam.
    class PageHost : public EditPageHost
    {
    public:
        // Stands in for exec(): the rate dialog is confirmed as it opens, while the preview is
        // merely looked at and so keeps the result Rejected.
        int execDialog(QDialog* dialog) override
        {
            if (auto* rates = qobject_cast<ImportParameterExtDialog*>(dialog)) {
                seen << rates->frameRateComboBox()->currentText();
                QMetaObject::invokeMethod(rates, "on_okButton_clicked");
            } else if (auto* preview = qobject_cast<ImportGraphicSubtitlePreviewDialog*>(dialog)) {
                seen << QString::number(preview->table()->rowCount());
            }
            return dialog->result();
        }
        QStringList seen;
    } host;
    double chosen = 0;
    // The preset of 29.97 has to travel into the dialog, show there and come back through OK.
    QVERIFY(host.chooseFrameRate(29.97, chosen, nullptr));
    QCOMPARE(chosen, 29.97);
    bool hasImages = false;
    QString output;
    // False together with hasImages set means that the pictures were decoded but the preview was
    // not accepted, so a caller has to look at both values.
    QVERIFY(!host.previewImageSubtitles(m_sup, {}, hasImages, output, nullptr));
    QVERIFY(hasImages);
    QCOMPARE(host.seen, (QStringList{"29.97", "3"}));
}

// The dialogs are widgets and need a QApplication, which the guiless variant would not create.
QTEST_MAIN(TestImportGraphicSubtitle)
#include "tst_importgraphicsubtitle.moc"
