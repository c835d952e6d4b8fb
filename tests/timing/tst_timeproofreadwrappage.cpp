// The forced-alignment page: the range it gives its panel, the files it opens (also by drop),
// and the result it applies and saves.

#include "Frames/timing/timeproofreadwidget.h"
#include "Frames/timing/timeproofreadwrappage.h"
#include "formats/subtitleparserbase.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "media/mediatool.h"
#include "widgets/dragdropproxy.h"

#include "../support/lavfimedia.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>


namespace {

SubCtx::SubtitleDialog line(int start, int end, const QString& text)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = text;
    return dialog;
}

} // namespace

// Each test gets a fresh page from init(), while the folder, the clip and its measured length are
// made once and shared. Project files therefore carry a different name in each test.
class TestTimeProofreadWrapPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void subtitleWithoutVideoTakesItsSpan();
    void videoBeforeSubtitleGivesTheRangeEnd();
    void sameVideoTwiceKeepsTheDuration();
    void resultIsSavedOnceAfterTheLastChange();
    void droppedVideoAndSubtitleOpenInOrder();
    void linkButtons();

private:
    QString writeProject(const QString& name);
    QPair<int, int> range() const { return m_page->alignWidget()->timeRange(); }

    QTemporaryDir m_dir;
    QString m_video;
    int m_duration = 0;
    TimeProofreadWrapPage* m_page = nullptr;
    int m_writes = 0;
};

void TestTimeProofreadWrapPage::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so the enum must be a registered type before
    // linkButtons() runs.
    qRegisterMetaType<GuideSubLinkType>();
    QVERIFY(m_dir.isValid());
    QVERIFY(mediaToolsPresent({"ffmpeg"}));
    m_video = m_dir.filePath("clip.mkv");
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "color=c=black:s=64x48:d=3", "-f", "lavfi",
                                     "-i", "sine=duration=3", "-c:v", "mpeg4", "-shortest"}));
    // The length is measured instead of assumed, since the encoded clip may run a little over 3000
    // ms. The range checks compare with this value.
    m_duration = MediaTool::mediaDuration(m_video);
    QVERIFY(m_duration >= 3000);
}

void TestTimeProofreadWrapPage::init()
{
    m_writes = 0;
    // The replacement writer counts the calls and still writes the bytes, so a test can read the
    // saved file back.
    ProjectManage::setByteWriter([this](QSaveFile& file, const QByteArray& bytes) {
        ++m_writes;
        return file.write(bytes);
    });
    m_page = new TimeProofreadWrapPage;
}

void TestTimeProofreadWrapPage::cleanup()
{
    delete m_page;
    // An empty writer takes the place of the lambda, which captures this test object.
    ProjectManage::setByteWriter({});
}

// Returns an empty string when writing fails. The three lines run from 1000 to 6500 ms with gaps
// between them.
QString TestTimeProofreadWrapPage::writeProject(const QString& name)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.primaryPart.dialogs = {line(1000, 2000, "a"), line(3000, 4000, "b"), line(5000, 6500, "c")};
    const QString path = m_dir.filePath(name);
    if (!ProjectManage::writeDocumentAs(document, path, 0, 6, TranslationProperty{}, true))
        return QString();
    return path;
}

void TestTimeProofreadWrapPage::subtitleWithoutVideoTakesItsSpan()
{
    const QString project = writeProject("span.zvuml");
    m_page->openSubtitleFile(project);
    QCOMPARE(m_page->subtitlePath(), project);
    QCOMPARE(m_page->findChild<QLineEdit*>("subtitlePathEdit")->text(), project);
    QCOMPARE(m_page->alignWidget()->lineModel()->rowCount(), 3);
    // Without a video the range ends at the span of the lines, 6500 - 1000 = 5500, and it starts
    // at 0 rather than at the first line.
    QCOMPARE(range(), qMakePair(0, 5500));

    m_page->openVideoFile(m_video);
    // The video's length replaces the span, and the path is also stored in the document.
    QCOMPARE(range(), qMakePair(0, m_duration));
    QCOMPARE(m_page->subtitleModel()->documentInfo().videoPath, m_video);
}

void TestTimeProofreadWrapPage::videoBeforeSubtitleGivesTheRangeEnd()
{
    m_page->openVideoFile(m_video);
    QCOMPARE(m_page->findChild<QLineEdit*>("videoPathEdit")->text(), m_video);
    // A video alone must not give the panel a line table.
    QVERIFY(!m_page->alignWidget()->lineModel()->hasSubtitleModel());
    m_page->openSubtitleFile(writeProject("later.zvuml"));
    // The length of the video opened earlier must win over the 5500 ms span of the lines that
    // arrive later.
    QCOMPARE(range(), qMakePair(0, m_duration));
    QCOMPARE(m_page->subtitleModel()->documentInfo().videoPath, m_video);
}

void TestTimeProofreadWrapPage::sameVideoTwiceKeepsTheDuration()
{
    m_page->openSubtitleFile(writeProject("twice.zvuml"));
    m_page->openVideoFile(m_video);
    QCOMPARE(m_page->videoDuration(), m_duration);
    SubCtx::SubtitleData document = m_page->subtitleModel()->documentInfo();
    // The document is pointed at another file behind the page's back. Opening the video that the
    // page already holds must then change nothing, so the document keeps the other path.
    document.videoPath = m_dir.filePath("elsewhere.mkv");
    QFile(m_video).copy(document.videoPath);
    m_page->subtitleModel()->setVideoFile(document.videoPath);
    m_page->openVideoFile(m_video);
    QCOMPARE(m_page->videoDuration(), m_duration);
    QCOMPARE(m_page->subtitleModel()->documentInfo().videoPath, document.videoPath);
}

void TestTimeProofreadWrapPage::resultIsSavedOnceAfterTheLastChange()
{
    const QString project = writeProject("result.zvuml");
    m_page->openSubtitleFile(project);
    // Writing the project above can pass through the counting writer as well, so the count starts
    // again here.
    m_writes = 0;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row = 0; row < 3; ++row) {
        SubCtx::SubtitleDialog changed = m_page->subtitleModel()->dialogAt(row);
        changed.start += 100;
        lines << changed;
    }
    // The panel's signal is emitted by hand, so no alignment has to run. Rows and lines are paired
    // by their position in the two lists.
    emit m_page->alignWidget()->batchModifyDialog({0, 1}, lines.mid(0, 2));
    QTest::qWait(50);
    emit m_page->alignWidget()->batchModifyDialog({2}, lines.mid(2));
    // Lists of different sizes change nothing.
    emit m_page->alignWidget()->batchModifyDialog({0}, {});
    // By now about 110 ms have passed since the first change but only 60 ms since the second. A
    // save delay that did not start again with the second change could already have fired.
    QTest::qWait(60);
    QCOMPARE(m_writes, 0);
    // This waits for the delayed save; the pause after it would reveal a second one.
    QTRY_COMPARE(m_writes, 1);
    QTest::qWait(200);
    QCOMPARE(m_writes, 1);

    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The result is read from disk, not from the model, so the one save must contain both batches:
    // 1000, 3000 and 5000 each moved by 100.
    SubCtx::SubtitleData document;
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(6));
    QVERIFY(reader->parse(QString::fromUtf8(file.readAll()), document));
    QList<int> starts;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs)
        starts << dialog.start;
    QCOMPARE(starts, (QList<int>{1100, 3100, 5100}));
}

void TestTimeProofreadWrapPage::droppedVideoAndSubtitleOpenInOrder()
{
    const QString project = writeProject("dropped.zvuml");
    QMimeData mime;
    // The last file is never created and is neither video nor subtitle; it must not disturb the
    // other two.
    mime.setUrls({QUrl::fromLocalFile(m_video), QUrl::fromLocalFile(project),
                  QUrl::fromLocalFile(m_dir.filePath("notes.bin"))});
    // The event only points to the mime data, so both must live until the emit returns.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    emit m_page->findChild<DragDropProxy*>()->dropTriggered(&drop);
    QCOMPARE(m_page->videoPath(), m_video);
    QCOMPARE(m_page->subtitlePath(), project);
    QCOMPARE(range(), qMakePair(0, m_duration));
}

void TestTimeProofreadWrapPage::linkButtons()
{
    // The spy keeps the signals in click order, so each button can be matched to its link.
    QSignalSpy links(m_page, &TimeProofreadWrapPage::tryOpenGuideLink);
    m_page->findChild<QPushButton*>("viewAllButton")->click();
    m_page->findChild<QPushButton*>("tutorialButton")->click();
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).first().value<GuideSubLinkType>(), GuideTimeProofreadLanguages);
    QCOMPARE(links.at(1).first().value<GuideSubLinkType>(), GuideTimeProofreadTutorial);
}

QTEST_MAIN(TestTimeProofreadWrapPage)
#include "tst_timeproofreadwrappage.moc"
