// The player's preview file following the document: each kind of edit, its undo and its redo
// rewrite the file once the edit is over, once however many changes the edit made, and have the
// player read it again where it stands, paused. The player talks to a recording libmpv.

#include "editpagefixture.h"

#include "../support/editpagetesting.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

class TestEditPagePreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditReachesThePlayer_data();
    void everyEditReachesThePlayer();

private:
    void edit(const QString& kind);
    // Requests since `mark` that load the subtitle file again, and those that move the position
    // or change the pause.
    int reloadsSince(int mark) const;
    QStringList movesSince(int mark) const;
    bool previewShows(const QString& shown, const QString& gone) const;

    EditPageFixture f;
    QStringList m_realBoxes;
    QTemporaryDir m_dir;
};

void TestEditPagePreview::initTestCase()
{
    EditPageFixture::installBoxGuards(&m_realBoxes);
    QFile clip(m_dir.filePath(QStringLiteral("clip.mp4")));
    QVERIFY(clip.open(QIODevice::WriteOnly));
}

void TestEditPagePreview::init()
{
    m_realBoxes.clear();
    f.setUp();
}

void TestEditPagePreview::cleanup()
{
    f.tearDown();
    QFile::remove(SubtitleEditPage::renderedSubtitleFile());
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

int TestEditPagePreview::reloadsSince(int mark) const
{
    int reloads = 0;
    for (const QStringList& call : f.mpv->calls.mid(mark)) {
        const bool command = call.first() == QLatin1String("cmd")
            || call.first() == QLatin1String("async");
        reloads += command
            && (call.value(1) == QLatin1String("sub-add")
                || call.value(1) == QLatin1String("sub-reload"));
    }
    return reloads;
}

QStringList TestEditPagePreview::movesSince(int mark) const
{
    const QStringList moving{"seek", "revert-seek", "loadfile", "stop", "frame-step",
                             "frame-back-step"};
    const QStringList movingProperties{"pause", "time-pos", "playback-time", "percent-pos"};
    // The player opens its first video once more of its own accord, a second after the first.
    const QString video = f.player()->currentFile();
    QStringList found;
    for (const QStringList& call : f.mpv->calls.mid(mark)) {
        const QString kind = call.first();
        const QString word = call.value(1);
        const bool command = kind == QLatin1String("cmd") || kind == QLatin1String("async");
        const bool setsProperty = kind == QLatin1String("prop")
            || kind == QLatin1String("prop-async")
            || (command && (word == QLatin1String("set") || word == QLatin1String("cycle")));
        const QString property = command ? call.value(2) : word;
        const bool moves = (command && moving.contains(word))
            || (setsProperty && movingProperties.contains(property));
        const bool reopening = word == QLatin1String("loadfile") && call.value(2) == video;
        if (moves && !reopening)
            found << call.join(' ');
    }
    return found;
}

bool TestEditPagePreview::previewShows(const QString& shown, const QString& gone) const
{
    QFile file(SubtitleEditPage::renderedSubtitleFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    return text.contains(shown) && !text.contains(gone);
}

void TestEditPagePreview::edit(const QString& kind)
{
    if (kind == "type") {
        QPlainTextEdit* box = f.page->originalEdit();
        QTRY_COMPARE(box->toPlainText(), QStringLiteral("Go they a door!"));
        box->setFocus();
        box->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box, "So ");
    } else if (kind == "retime") {
        f.page->modifyRowTime(0, 1500, 4500);
    } else if (kind == "shift") {
        shiftAllLines(*f.page, 2500);
    } else if (kind == "replace") {
        SubtitleEditPage::FindReplaceContext context;
        context.scope = context.Translation | context.Original;
        context.findText = QStringLiteral("door");
        context.pairs = {{QStringLiteral("door"), QStringLiteral("gate")}};
        f.page->doReplaceInAll(context);
    } else if (kind == "frame rate") {
        f.child<QPushButton>("fpsButton")->menu()->actions().at(1)->trigger();
    } else if (kind == "style") {
        const SubCtx::SubtitleStyle old = f.model()->documentInfo().styles.first();
        SubCtx::SubtitleStyle larger = old;
        larger.insert(QStringLiteral("Fontsize"), QStringLiteral("48"));
        f.page->onModifyFileStyle(QStringLiteral("Sign"), old, larger);
    } else if (kind == "font") {
        f.host->fontAnswer = QFont(QStringLiteral("DejaVu Serif"), 33);
        f.page->on_fontButton_clicked();
    }
}

void TestEditPagePreview::everyEditReachesThePlayer_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("undoable");
    QTest::addColumn<int>("linesAfter");
    const QString times = QStringLiteral("0:00:01.00,0:00:05.00");
    // Three keys, each a change of the line, merged into one undo step.
    QTest::newRow("typed text") << 1 << "type" << ",Go they a door!" << ",So Go they a door!"
                                << true << 0;
    QTest::newRow("time change") << 1 << "retime" << times << "0:00:01.50,0:00:04.50" << true
                                 << 0;
    QTest::newRow("shift of all lines") << 1 << "shift" << times << "0:00:03.50,0:00:07.50"
                                        << true << 0;
    QTest::newRow("find and replace") << 1 << "replace" << "a door!" << "a gate!" << true << 0;
    QTest::newRow("frame rate") << 1 << "frame rate" << times << "0:00:01.04,0:00:05.21" << true
                                << 0;
    QTest::newRow("style of the file") << 1 << "style" << "Style: Sign,DejaVu Sans,36"
                                       << "Style: Sign,DejaVu Sans,48" << true << 0;
    // More lines than the table changes in one go: the preview waits for the whole shift and is
    // made off the GUI thread.
    QTest::newRow("shift of a long document") << 1 << "shift" << times << "0:00:03.50,0:00:07.50"
                                              << true << 9000;
    // The font the player draws an SRT project's lines with is no edit of the document.
    QTest::newRow("font of SRT lines") << 0 << "font" << "Style: Default,微软雅黑,20"
                                       << "Style: Default,DejaVu Serif,33" << false << 0;
}

void TestEditPagePreview::everyEditReachesThePlayer()
{
    QFETCH(int, subType);
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, undoable);
    QFETCH(int, linesAfter);
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = subType;
    document.languages = TranslationProperty{0, -1, true, false};
    GlobalSettings::instance()->translationProperty = document.languages;
    SubCtx::SubtitleDialog line = f.line(1000, 5000, QString(), QStringLiteral("Go they a door!"));
    if (subType == 1) {
        document.scriptInfo = {{"PlayResX", "320"}, {"PlayResY", "240"}};
        document.styles = {{{"Name", "Sign"}, {"Fontname", "DejaVu Sans"}, {"Fontsize", "36"}}};
        line.assFields.insert("Style", "Sign");
    }
    document.primaryPart.dialogs = {line};
    // On whole seconds, far from the first line: none of them reads as one of its times.
    for (int i = 0; i < linesAfter; ++i)
        document.primaryPart.dialogs
            << f.line(10000 + i * 3000, 12000 + i * 3000, QString(), QStringLiteral("Aye."));
    putDocument(*f.page, document, m_dir.filePath(QStringLiteral("edits.zvuml")));
    selectLine(*f.page, 0);
    f.startMedia(2000, false, m_dir.filePath(QStringLiteral("clip.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(previewShows(before, after), 15000);
    // The player asks for its tracks before it loads the file: that first load is not the edit's.
    QTRY_VERIFY_WITH_TIMEOUT(reloadsSince(0) > 0, 15000);

    const auto step = [this](const char* name, const std::function<void()>& change,
                             const QString& shown, const QString& gone) {
        const int mark = f.mpv->calls.size();
        change();
        QTRY_VERIFY2_WITH_TIMEOUT(previewShows(shown, gone) && reloadsSince(mark) > 0, name, 15000);
        QCOMPARE(reloadsSince(mark), 1);
        QVERIFY2(movesSince(mark).isEmpty(), qPrintable(movesSince(mark).join('|')));
        QVERIFY(f.player()->isPaused());
        QCOMPARE(f.player()->currentTime(), qint64(2000));
    };
    step("edit", [&] { edit(kind); }, after, before);
    if (QTest::currentTestFailed() || !undoable)
        return;
    QUndoStack* undo = f.undo();
    step("undo", [undo] { undo->undo(); }, before, after);
    if (QTest::currentTestFailed())
        return;
    step("redo", [undo] { undo->redo(); }, after, before);
}

QTEST_MAIN(TestEditPagePreview)
#include "tst_editpagepreview.moc"
