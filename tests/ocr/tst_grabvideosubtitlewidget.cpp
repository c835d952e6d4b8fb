// The recognition set-up in both hosts against the stand-in service, with every box answered
// through the message-box seam: the step bar and step checks, the booking of the minutes, each
// ending of the worker with the release of the booking, the refusals and Retry.

#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/ocr/grabvideosubtitlewrappage.h"
#include "core/globalsettings.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"
#include "widgets/common_boxes.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRect kTextRect(20, 120, 280, 50);

QJsonObject ocrAnswer(int code, const QJsonArray& subs)
{
    return {{"type", 25}, {"message", QJsonObject{{"code", code}, {"subs", subs}}}};
}

QJsonArray single(const QJsonValue& entry)
{
    QJsonArray list;
    list.append(entry);
    return list;
}

} // namespace

class TestGrabVideoSubtitleWidget : public QObject {
    Q_OBJECT

public slots:
    void openedUrl(const QUrl& url) { m_opened << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stepBars_data();
    void stepBars();
    void stepChecks();
    void bookingMinutes_data();
    void bookingMinutes();
    void endBeforeStartBooksNothing();
    void endings_data();
    void endings();
    void unwritableResultKeepsTheBooking();
    void leavingTheTabDuringARunStopsIt();
    void missingPreviewReleasesTheBooking();
    void bookingWithoutDataReleasesNothing();
    void secondStartWhileBookingSendsNothing();
    void quotaRefusals_data();
    void quotaRefusals();
    void retryBooksAgainAndUploadsTheArchive();
    void outputName();

private:
    // The dialog's widget, ready to start on the clip.
    GrabVideoSubtitleWidget* preparedWidget(const QString& video, int startMs, int endMs);
    QPushButton* button(QWidget* host, const char* name) { return host->findChild<QPushButton*>(name); }
    QString label() { return m_widget->findChild<QLabel*>("progressLabel")->text(); }
    // Starts through `start` and waits until the widget has handled the worker's end.
    bool runThrough(const std::function<void()>& start);

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_clip;
    QStringList m_boxes;
    QList<QUrl> m_opened;
    std::unique_ptr<GrabVideoSubtitleDialog> m_dialog;
    GrabVideoSubtitleWidget* m_widget = nullptr;
};

void TestGrabVideoSubtitleWidget::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "bsdtar"}))
        QSKIP("needs ffmpeg and bsdtar");
    // No session bus: the new file is shown through the desktop URL handler, caught here.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QDesktopServices::setUrlHandler("file", this, "openedUrl");
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->webSocketClient()->open();
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    GlobalSettings::instance()->setLoggedIn();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 1;
    });
    m_clip = m_dir.filePath("ep01.mp4");
    QVERIFY(makeLavfiMedia(m_clip, {"-f", "lavfi", "-i", "testsrc2=s=320x180:r=25:d=6", "-vf",
                                    "drawbox=color=black:t=fill,drawtext=text=Hello:fontcolor=white:"
                                    "fontsize=36:x=40:y=128:enable='between(n,12,36)'",
                                    "-c:v", "libx264", "-qp", "0", "-bf", "0", "-g", "25",
                                    "-pix_fmt", "yuv420p"}));
}

void TestGrabVideoSubtitleWidget::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    m_service.setOcrCheckAnswers({});
    m_boxes.clear();
    m_opened.clear();
    m_dialog = std::make_unique<GrabVideoSubtitleDialog>();
    m_widget = m_dialog->widget();
    m_widget->worker()->setResultWait(50, 20000);
}

void TestGrabVideoSubtitleWidget::cleanup()
{
    m_dialog.reset();
    m_widget = nullptr;
}

GrabVideoSubtitleWidget* TestGrabVideoSubtitleWidget::preparedWidget(const QString& video,
                                                                     int startMs, int endMs)
{
    QPixmap frame(320, 180);
    frame.fill(Qt::black);
    m_widget->setScreenshot(frame);
    m_widget->showSubtitleRect(kTextRect);
    m_widget->onColorPicked(QColor(255, 255, 255));
    m_widget->setVideoFile(video);
    m_widget->setStartTime(startMs);
    m_widget->setEndTime(endMs);
    QFile::remove(m_widget->outputFilePath());
    return m_widget;
}

bool TestGrabVideoSubtitleWidget::runThrough(const std::function<void()>& start)
{
    QSignalSpy finished(m_widget->worker(), &GrabSubtitleWorker::finished);
    start();
    if (finished.isEmpty() && !finished.wait(60000))
        return false;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

void TestGrabVideoSubtitleWidget::stepBars_data()
{
    QTest::addColumn<bool>("tab");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("backSpacerPolicy");

    QTest::newRow("OCR tab") << true
                             << QStringList{"1 Open Video", "2 Select Subtitle", "3 Pick Color", "4 Recognize"}
                             << int(QSizePolicy::Fixed);
    QTest::newRow("edit page dialog") << false
                                      << QStringList{"1 Select Subtitle", "2 Pick Color", "3 Recognize"}
                                      << int(QSizePolicy::Expanding);
}

void TestGrabVideoSubtitleWidget::stepBars()
{
    QFETCH(bool, tab);
    QFETCH(QStringList, labels);
    QFETCH(int, backSpacerPolicy);
    std::unique_ptr<QWidget> host;
    GrabVideoSubtitleWidget* widget = nullptr;
    if (tab) {
        auto* page = new GrabVideoSubtitleWrapPage;
        widget = page->grabVideoSubtitleWidget();
        host.reset(page);
    } else {
        auto* dialog = new GrabVideoSubtitleDialog;
        widget = dialog->widget();
        host.reset(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Grab video subtitle"));
        QCOMPARE(dialog->minimumSize(), QSize(900, 640));
    }
    QStringList shown{button(widget, "tabFirstButton")->text()};
    for (QPushButton* middle : widget->findChild<QFrame*>("tabFrame")->findChildren<QPushButton*>())
        shown << middle->text();
    shown << button(widget, "tabLastButton")->text();
    QCOMPARE(shown, labels);
    auto* group = button(widget, "tabFirstButton")->group();
    QCOMPARE(group->id(button(widget, "tabFirstButton")), 0);
    QCOMPARE(group->id(button(widget, "tabLastButton")), labels.size() - 1);
    QCOMPARE(group->checkedId(), 0);
    QVERIFY(button(widget, "tabFirstButton")->testAttribute(Qt::WA_TransparentForMouseEvents));

    QLayout* bottom = widget->findChild<QWidget*>("bottomBar")->layout();
    QSpacerItem* backSpacer = bottom->itemAt(1)->spacerItem();
    QSpacerItem* trailing = bottom->itemAt(bottom->count() - 1)->spacerItem();
    QCOMPARE(int(backSpacer->sizePolicy().horizontalPolicy()), backSpacerPolicy);
    QCOMPARE(backSpacer->sizeHint(), QSize(120, 20));
    QCOMPARE(widget->findChild<QLineEdit*>("videoPathEdit")->isHidden(), !tab);
    QCOMPARE(button(widget, "screenshotButton")->isHidden(), tab);
    QVERIFY(button(widget, "backStepButton")->isHidden());
    QVERIFY(!button(widget, "nextStepButton")->isHidden());
    QCOMPARE(trailing->sizeHint(), QSize(0, 20));

    if (tab)
        return;
    // The dialog walks to its last step; the tab's open-video step needs a playing video.
    QPixmap frame(320, 180);
    frame.fill(Qt::black);
    widget->setScreenshot(frame);
    widget->showSubtitleRect(kTextRect);
    widget->on_nextStepButton_clicked();
    widget->on_nextStepButton_clicked();
    {
        QCOMPARE(widget->currentStepKind(), int(GrabVideoSubtitleWidget::Recognize));
        QCOMPARE(group->checkedId(), labels.size() - 1);
        QVERIFY(button(widget, "nextStepButton")->isHidden());
        QVERIFY(!button(widget, "backStepButton")->isHidden());
        QCOMPARE(trailing->sizeHint(), QSize(106, 20));
        widget->on_nextStepButton_clicked();
        QCOMPARE(widget->currentStepKind(), int(GrabVideoSubtitleWidget::Recognize));
        widget->on_backStepButton_clicked();
        QCOMPARE(widget->currentStepKind(), int(GrabVideoSubtitleWidget::PickColor));
    }
}

void TestGrabVideoSubtitleWidget::stepChecks()
{
    m_widget->showSubtitleRect(QRect(10, 10, 15, 15));
    m_widget->on_nextStepButton_clicked();
    QCOMPARE(m_boxes, QStringList{"The area you selected is too small to be recognized."});
    QCOMPARE(m_widget->currentStepKind(), int(GrabVideoSubtitleWidget::SelectSubtitle));

    GrabVideoSubtitleWrapPage page;
    page.grabVideoSubtitleWidget()->on_nextStepButton_clicked();
    QCOMPARE(m_boxes.last(), QString("Please open a video file first."));
    QCOMPARE(page.grabVideoSubtitleWidget()->currentStepKind(), int(GrabVideoSubtitleWidget::OpenVideo));
}

void TestGrabVideoSubtitleWidget::bookingMinutes_data()
{
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("60.0 s") << 1000 << 61000 << "1";
    QTest::newRow("60.5 s") << 0 << 60500 << "2";
    QTest::newRow("0.2 s") << 5000 << 5200 << "1";
}

void TestGrabVideoSubtitleWidget::bookingMinutes()
{
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    m_service.setReply("/pc/ocrConsume", {{"code", 7}, {"data", "not now"}});
    preparedWidget(m_clip, startMs, endMs)->on_startGrabButton_clicked();
    QTRY_COMPARE(m_service.requestsTo("/pc/ocrConsume").size(), 1);
    const QJsonValue booking = m_service.requestsTo("/pc/ocrConsume").at(0);
    QTEST(FakeService::field(booking, "form", "quantity"), "quantity");
    QCOMPARE(FakeService::field(booking, "form", "lang"), QString("cn"));
    QCOMPARE(booking.toObject().value("sk_ok").toBool(), true);
    QTRY_COMPARE(m_boxes.last(), QString("not now"));
    QVERIFY(button(m_widget, "backStepButton")->isEnabled());
    QVERIFY(button(m_widget, "startGrabButton")->isEnabled());
}

void TestGrabVideoSubtitleWidget::endBeforeStartBooksNothing()
{
    preparedWidget(m_clip, 3000, 3000)->on_startGrabButton_clicked();
    QCOMPARE(m_boxes, QStringList{"Identification end time must be greater than start time."});
    m_widget->showSubtitleRect(QRect(0, 0, 8, 8));
    m_widget->setEndTime(4000);
    m_widget->on_startGrabButton_clicked();
    QCOMPARE(m_boxes.last(), QString("Please check the selected rect."));
    QTest::qWait(200);
    QCOMPARE(m_service.requestsTo("/pc/ocrConsume").size(), 0);
}

void TestGrabVideoSubtitleWidget::endings_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<bool>("refuseUpload");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("released");
    QTest::addColumn<bool>("opened");

    const QJsonArray line = single(ocrAnswer(1, single(QJsonArray{480, 1480, "Hello"})));
    QTest::newRow("recognised") << "ep01.mp4" << 0 << line << false
                                << "The work has finished, subtitle file generated." << false << true;
    QTest::newRow("nothing recognised") << "ep01.mp4" << 0 << single(ocrAnswer(1, {})) << false
                                        << "No subtitles were recognised." << false << false;
    QTest::newRow("missing video") << "gone.mp4" << 0 << line << false
                                   << "The video does not exists." << true << false;
    QTest::newRow("not a video") << "notes.mp4" << 0 << line << false
                                 << "The video has open failed." << true << false;
    QTest::newRow("no text in range") << "ep01.mp4" << 4200 << line << false
                                      << "Error, there are no grabbed subtitle images." << true << false;
    QTest::newRow("upload refused") << "ep01.mp4" << 0 << line << true << "Ocr error.(busy)" << true
                                    << false;
}

void TestGrabVideoSubtitleWidget::endings()
{
    QFETCH(QString, video);
    QFETCH(int, startMs);
    QFETCH(QJsonArray, answers);
    QFETCH(bool, refuseUpload);
    QFETCH(QString, text);
    QFETCH(bool, released);
    QFETCH(bool, opened);
    QFile notes(m_dir.filePath("notes.mp4"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("text");
    notes.close();
    m_service.setOcrCheckAnswers(answers);
    if (refuseUpload)
        m_service.setReply("/pc/batchOcr", {{"code", 500}, {"desc", "busy"}});

    preparedWidget(m_dir.filePath(video), startMs, 6000);
    QVERIFY(runThrough([this] {
        m_widget->on_startGrabButton_clicked();
        QVERIFY(!button(m_widget, "backStepButton")->isEnabled());
    }));
    QCOMPARE(label(), text);
    QVERIFY(button(m_widget, "backStepButton")->isEnabled());
    QCOMPARE(!button(m_widget, "retryGrabButton")->isHidden(), refuseUpload);
    QCOMPARE(QFileInfo::exists(m_widget->outputFilePath()), opened);
    if (released)
        QTRY_COMPARE(m_service.requestsTo("/pc/closeConsume").size(), 1);
    else
        QTest::qWait(300);
    const QJsonArray releases = m_service.requestsTo("/pc/closeConsume");
    QCOMPARE(releases.size(), released ? 1 : 0);
    const QString booked = m_service.requestsTo("/pc/ocrConsume").size() == 1 ? "booked" : "";
    QCOMPARE(booked, QString("booked"));
    if (released)
        QVERIFY(FakeService::field(releases.at(0), "form", "serialNo").startsWith("ocr-serial-"));
    QCOMPARE(m_widget->serialNo().isEmpty(), released);
    if (opened)
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
    else
        QVERIFY(m_opened.isEmpty());
}

void TestGrabVideoSubtitleWidget::unwritableResultKeepsTheBooking()
{
    m_service.setOcrCheckAnswers(single(ocrAnswer(1, single(QJsonArray{480, 1480, "Hello"}))));
    preparedWidget(m_clip, 0, 6000);
    // A folder where the SRT file should go.
    QVERIFY(QDir().mkpath(m_widget->outputFilePath()));
    QVERIFY(runThrough([this] { m_widget->on_startGrabButton_clicked(); }));
    QVERIFY(QDir().rmdir(m_widget->outputFilePath()));
    QCOMPARE(label(), "Unable to write the subtitle file. " + m_widget->outputFilePath());
    QTest::qWait(300);
    QCOMPARE(m_service.requestsTo("/pc/closeConsume").size(), 0);
    QVERIFY(!m_widget->serialNo().isEmpty());
    QVERIFY(m_opened.isEmpty());
}

void TestGrabVideoSubtitleWidget::leavingTheTabDuringARunStopsIt()
{
    m_service.setReply("/pc/batchOcr", {{"hang_ms", 20000}});
    preparedWidget(m_clip, 0, 6000);
    m_dialog->show();
    QVERIFY(runThrough([this] {
        m_widget->on_startGrabButton_clicked();
        QTRY_VERIFY_WITH_TIMEOUT(m_service.requestsTo("/pc/batchOcr").size() == 1, 20000);
        m_widget->onPrePageChanged(GrabVideoSubtitleWidget::kOcrTab);
        QVERIFY(m_widget->worker()->isBusy());
        m_widget->onPrePageChanged(2);
    }));
    QCOMPARE(m_boxes.last(), QString("Currently performing screen recognition, whether to stop?"));
    QCOMPARE(label(), QString("The work has been interrupted."));
    QTest::qWait(300);
    QCOMPARE(m_service.requestsTo("/pc/closeConsume").size(), 0);
}

void TestGrabVideoSubtitleWidget::missingPreviewReleasesTheBooking()
{
    preparedWidget(m_clip, 0, 6000);
    QFile::remove(GrabVideoSubtitleWidget::selectionPreviewPath());
    m_widget->on_startGrabButton_clicked();
    QTRY_COMPARE(m_boxes.last(), QString("Unable to perform orc identification detection."));
    QTRY_COMPARE(m_service.requestsTo("/pc/closeConsume").size(), 1);
    QVERIFY(!m_widget->worker()->isBusy());
    QVERIFY(button(m_widget, "startGrabButton")->isEnabled());
}

void TestGrabVideoSubtitleWidget::bookingWithoutDataReleasesNothing()
{
    m_service.setReply("/pc/ocrConsume", {{"json", QJsonObject{{"code", 200}, {"desc", "success"}}}});
    preparedWidget(m_dir.filePath("gone.mp4"), 0, 6000);
    QVERIFY(runThrough([this] { m_widget->on_startGrabButton_clicked(); }));
    QCOMPARE(label(), QString("The video does not exists."));
    QTest::qWait(300);
    QCOMPARE(m_service.requestsTo("/pc/closeConsume").size(), 0);
}

void TestGrabVideoSubtitleWidget::secondStartWhileBookingSendsNothing()
{
    m_service.setReply("/pc/ocrConsume", {{"code", 7}, {"data", "later"}, {"hang_ms", 500}});
    preparedWidget(m_clip, 0, 6000)->on_startGrabButton_clicked();
    QVERIFY(!button(m_widget, "startGrabButton")->isEnabled());
    QVERIFY(!button(m_widget, "retryGrabButton")->isEnabled());
    m_widget->on_startGrabButton_clicked();
    m_widget->on_retryGrabButton_clicked();
    QTRY_COMPARE(m_boxes.last(), QString("later"));
    QCOMPARE(m_service.requestsTo("/pc/ocrConsume").size(), 1);
    QVERIFY(button(m_widget, "startGrabButton")->isEnabled());
}

void TestGrabVideoSubtitleWidget::quotaRefusals_data()
{
    QTest::addColumn<bool>("tab");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("current");

    QTest::newRow("disabled, dialog") << false << -4 << "off" << 0;
    QTest::newRow("quota, dialog") << false << -5 << "12" << 12;
    QTest::newRow("quota not a number, dialog") << false << -5 << "none" << 0;
    QTest::newRow("disabled, tab") << true << -4 << "off" << 0;
    QTest::newRow("quota, tab") << true << -5 << "12" << 12;
}

void TestGrabVideoSubtitleWidget::quotaRefusals()
{
    QFETCH(bool, tab);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, current);
    std::unique_ptr<GrabVideoSubtitleWrapPage> page;
    QWidget* expectedTop = m_dialog.get();
    if (tab) {
        page = std::make_unique<GrabVideoSubtitleWrapPage>();
        m_widget = page->grabVideoSubtitleWidget();
        expectedTop = m_widget;
    }
    QSignalSpy disabled(m_widget, &GrabVideoSubtitleWidget::alertAiFunctionDisabled);
    QSignalSpy recharge(m_widget, &GrabVideoSubtitleWidget::rechargeMessageBox);
    m_service.setReply("/pc/ocrConsume", {{"code", code}, {"data", message}});
    preparedWidget(m_clip, 0, 90000)->on_startGrabButton_clicked();
    QTRY_COMPARE(disabled.size() + recharge.size(), 1);
    if (code == -4) {
        QCOMPARE(disabled.at(0).at(0).value<QWidget*>(), m_widget);
        QCOMPARE(disabled.at(0).at(1).toInt(), 4);
    } else {
        QCOMPARE(recharge.at(0).at(0).value<QWidget*>(), expectedTop);
        QCOMPARE(recharge.at(0).at(1).toInt(), 3);
        QCOMPARE(recharge.at(0).at(2).toInt(), 2);
        QCOMPARE(recharge.at(0).at(3).toInt(), current);
    }
    if (tab)
        QCOMPARE(m_boxes.last(), code == -4
                     ? QString("Your account has been disabled and cannot be used")
                     : QString("The current content takes 2 minutes, but the account quota is 12 minutes. "
                               "The quota is insufficient. Please go to the recharge center to recharge."));
    QVERIFY(button(m_widget, "backStepButton")->isEnabled());
    if (tab) {
        page.reset();
        m_widget = m_dialog->widget();
    }
}

void TestGrabVideoSubtitleWidget::retryBooksAgainAndUploadsTheArchive()
{
    m_service.setReply("/pc/batchOcr", {{"code", 500}, {"desc", "busy"}, {"times", 1}});
    m_service.setOcrCheckAnswers(single(ocrAnswer(1, single(QJsonArray{480, 1480, "Hello"}))));
    preparedWidget(m_clip, 0, 6000);
    QVERIFY(runThrough([this] { m_widget->on_startGrabButton_clicked(); }));
    QCOMPARE(label(), QString("Ocr error.(busy)"));
    QVERIFY(!button(m_widget, "retryGrabButton")->isHidden());

    QVERIFY(runThrough([this] { m_widget->on_retryGrabButton_clicked(); }));
    QCOMPARE(label(), QString("The work has finished, subtitle file generated."));
    QCOMPARE(m_service.requestsTo("/pc/ocrConsume").size(), 2);
    const QJsonArray uploads = m_service.requestsTo("/pc/batchOcr");
    QCOMPARE(uploads.size(), 2);
    auto zipName = [&](int i) {
        return uploads.at(i).toObject().value("parts").toArray().at(0).toObject().value("filename").toString();
    };
    QCOMPARE(zipName(1), zipName(0));
    QVERIFY(FakeService::field(uploads.at(1), "form", "serialNo") != QString());
    QVERIFY(!!button(m_widget, "retryGrabButton")->isHidden());
}

void TestGrabVideoSubtitleWidget::outputName()
{
    m_widget->setVideoFile("/v/a.b.mp4");
    QCOMPARE(m_widget->outputFilePath(), QString("/v/a.b_AI grab.srt"));
}

QTEST_MAIN(TestGrabVideoSubtitleWidget)
#include "tst_grabvideosubtitlewidget.moc"
