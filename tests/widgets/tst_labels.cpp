// Clickable, eliding and animated labels and the loading banner.

#include "widgets/clickablelabel.h"
#include "widgets/customgiflabel.h"
#include "widgets/elidedlabel.h"
#include "widgets/loadingframe.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMovie>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>

namespace {

const QString kGifName = QStringLiteral("tst_labels_card.gif");

QString gifPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/img/") + kGifName;
}

bool hasPixelOf(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

QImage render(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickableLabelReportsEveryButton_data();
    void clickableLabelReportsEveryButton();
    void elidedLabelCutsLongTexts_data();
    void elidedLabelCutsLongTexts();
    void elidedLabelTellsItsWholeText_data();
    void elidedLabelTellsItsWholeText();
    void elidedLabelLeavesItsRowTheRoom();
    void elidedLabelHoverColour_data();
    void elidedLabelHoverColour();
    void elidedLabelReportsPresses();
    void gifLabelWithoutMovieIgnoresHovering();
    void gifLabelScalesItsStill_data();
    void gifLabelScalesItsStill();
    void gifLabelPlaysWhileHovered();
    void loadingFrameIsBuiltLikeItsForm();
    void loadingFrameTakesItsLookFromItsStyleSheet();
};

void TestLabels::initTestCase()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

void TestLabels::cleanupTestCase()
{
    QFile::remove(gifPath());
    QDir().rmdir(QFileInfo(gifPath()).path());
}

void TestLabels::clickableLabelReportsEveryButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("left") << int(Qt::LeftButton) << QStringList{QStringLiteral("clicked")};
    QTest::newRow("middle") << int(Qt::MiddleButton) << QStringList{QStringLiteral("clicked")};
    QTest::newRow("right") << int(Qt::RightButton)
                           << QStringList{QStringLiteral("right 7,4"), QStringLiteral("clicked")};
}

void TestLabels::clickableLabelReportsEveryButton()
{
    QFETCH(int, button);
    QFETCH(QStringList, expected);
    ClickableLabel label;
    label.setText(QStringLiteral("<a href=\"x\">open</a>"));
    label.setTextInteractionFlags(Qt::TextBrowserInteraction);
    label.resize(100, 30);
    label.show();
    QStringList seen;
    connect(&label, &ClickableLabel::clicked, this, [&] { seen << QStringLiteral("clicked"); });
    connect(&label, &ClickableLabel::clicked_right, this, [&](const QPoint& pos) {
        seen << QStringLiteral("right %1,%2").arg(pos.x()).arg(pos.y());
    });
    QSignalSpy links(&label, &QLabel::linkActivated);

    QTest::mouseClick(&label, Qt::MouseButton(button), Qt::NoModifier, QPoint(7, 4));

    QCOMPARE(seen, expected);
    QCOMPARE(links.count(), 0);
}

void TestLabels::elidedLabelCutsLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::newRow("fits") << QStringLiteral("Task 12") << QSize(200, 24);
    QTest::newRow("too wide") << QStringLiteral("A rather long project name that cannot fit")
                              << QSize(120, 24);
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('m')) << QSize(150, 24);
    QTest::newRow("empty") << QString() << QSize(150, 24);
    QTest::newRow("zero size") << QStringLiteral("text") << QSize(0, 0);
}

// The label draws what the font's eliding gives for its width, and nothing beyond it.
void TestLabels::elidedLabelCutsLongTexts()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QWidget window;
    auto* label = new ElidedLabel(&window);
    label->setText(text);
    label->setGeometry(QRect(QPoint(0, 0), size));
    window.resize(300, 50);
    window.show();
    QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    const QImage drawn = render(*label);

    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, size.width());
    if (label->fontMetrics().horizontalAdvance(text) > size.width() && size.width() > 0)
        QVERIFY(shown.endsWith(QChar(0x2026)));
    auto* reference = new ElidedLabel(&window);
    reference->setText(shown);
    reference->setGeometry(label->geometry());
    QCOMPARE(drawn, render(*reference));
}

void TestLabels::elidedLabelTellsItsWholeText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownTip");
    QTest::addColumn<QString>("tip");
    const QString path = QStringLiteral("/home/ann/projects/season one/episode 12 final.mp4");
    QTest::newRow("cut path: the middle goes, the tip is the path")
        << int(Qt::ElideMiddle) << path << QString() << path;
    QTest::newRow("cut at the end") << int(Qt::ElideRight) << path << QString() << path;
    QTest::newRow("a tip of its own stays") << int(Qt::ElideMiddle) << path
                                            << QStringLiteral("Video") << QStringLiteral("Video");
    QTest::newRow("whole: no tip") << int(Qt::ElideMiddle) << QStringLiteral("a.mp4") << QString()
                                   << QString();
}

// The shown text keeps the chosen end of a cut text, and hovering shows the whole of it.
void TestLabels::elidedLabelTellsItsWholeText()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, ownTip);
    QFETCH(QString, tip);
    QWidget window;
    auto* label = new ElidedLabel(&window);
    label->setElideMode(Qt::TextElideMode(mode));
    label->setText(text);
    label->setToolTip(ownTip);
    label->setGeometry(0, 0, 150, 24);
    window.resize(300, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString shown = label->fontMetrics().elidedText(text, Qt::TextElideMode(mode), 150);
    QCOMPARE(label->isElided(), shown != text);
    auto* reference = new ElidedLabel(&window);
    reference->setText(shown);
    reference->setGeometry(label->geometry());
    QCOMPARE(render(*label), render(*reference));
    if (mode == Qt::ElideMiddle && label->isElided())
        QVERIFY(shown.startsWith(QStringLiteral("/home")) && shown.endsWith(QStringLiteral(".mp4")));

    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &hover);
    QTRY_COMPARE(QToolTip::isVisible(), !tip.isEmpty());
    if (!tip.isEmpty())
        QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

// However its form lets it expand, a long text never widens the row that holds the label: the
// row keeps the room its other widgets need, and the label cuts its text in what is left.
void TestLabels::elidedLabelLeavesItsRowTheRoom()
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* label = new ElidedLabel(&row);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setText(QStringLiteral("/home/ann/projects/season one/episode 12 final cut.zvuml"));
    layout->addWidget(label);
    auto* button = new QLabel(QStringLiteral("Convert"), &row);
    layout->addWidget(button);
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    QVERIFY(layout->minimumSize().width() < text / 2);
    row.resize(layout->minimumSize().width() + text / 4, 30);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QVERIFY(label->isElided());
    QVERIFY(button->width() >= button->sizeHint().width());
}

void TestLabels::elidedLabelHoverColour_data()
{
    QTest::addColumn<QColor>("hoverColor");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("red");
    QTest::newRow("hovered with colour") << QColor(Qt::red) << true << true;
    QTest::newRow("not hovered") << QColor(Qt::red) << false << false;
    QTest::newRow("hovered without colour") << QColor() << true << false;
}

void TestLabels::elidedLabelHoverColour()
{
    QFETCH(QColor, hoverColor);
    QFETCH(bool, hovered);
    QFETCH(bool, red);
    ElidedLabel label;
    label.setText(QStringLiteral("HOVER ME"));
    label.resize(150, 30);
    label.setHoverColor(hoverColor);
    QCOMPARE(label.property("hoverColor").value<QColor>(), hoverColor);
    label.show();
    label.setAttribute(Qt::WA_UnderMouse, hovered);

    QCOMPARE(hasPixelOf(render(label), QColor(Qt::red)), red);
}

void TestLabels::elidedLabelReportsPresses()
{
    ElidedLabel label;
    label.setText(QStringLiteral("file.srt"));
    label.show();
    QSignalSpy pressed(&label, &ElidedLabel::mousePressed);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
}

void TestLabels::gifLabelWithoutMovieIgnoresHovering()
{
    CustomGifLabel label;
    QCOMPARE(label.objectName(), QStringLiteral("CustomGifLabel"));
    QCOMPARE(label.size(), QSize(400, 300));
    label.setGif(QString());
    label.setText(QStringLiteral("still"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    QVERIFY(!label.movie());
    QCOMPARE(label.text(), QStringLiteral("still"));

    label.setGif(QStringLiteral("no-such-card.gif"));
    QApplication::sendEvent(&label, &enter);
    QVERIFY(!label.movie());
}

void TestLabels::gifLabelScalesItsStill_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture") << true << QSize(120, 90);
    QTest::newRow("picture, zero size") << true << QSize(0, 0);
    QTest::newRow("no picture") << false << QSize(120, 90);
}

void TestLabels::gifLabelScalesItsStill()
{
    QFETCH(bool, withPicture);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("card.png"));
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::blue);
    QVERIFY(source.save(picture));
    QWidget window;
    auto* label = new CustomGifLabel(&window);
    if (withPicture)
        label->setImage(picture);
    window.show();

    label->resize(size);

    const QPixmap still = label->pixmap(Qt::ReturnByValue);
    QCOMPARE(still.isNull(), !withPicture || size.isEmpty());
    if (!still.isNull()) {
        QCOMPARE(still.size(), size);
        QCOMPARE(still.toImage().pixelColor(60, 45), QColor(Qt::blue));
    }
}

void TestLabels::gifLabelPlaysWhileHovered()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed to make the animation");
    QVERIFY(QDir().mkpath(QFileInfo(gifPath()).path()));
    QCOMPARE(QProcess::execute(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"),
                                        QStringLiteral("-y"), QStringLiteral("-f"),
                                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("testsrc2=size=64x48:rate=10"),
                                        QStringLiteral("-t"), QStringLiteral("1"), gifPath()}),
             0);
    QWidget window;
    auto* label = new CustomGifLabel(&window);
    label->setGif(kGifName);
    window.show();
    label->resize(160, 120);
    QVERIFY(!label->movie());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    QMovie* movie = label->movie();
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    QCOMPARE(movie->state(), QMovie::Running);
    QCOMPARE(movie->scaledSize(), QSize(160, 120));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(!label->movie());
    QCOMPARE(movie->state(), QMovie::Paused);

    label->setGif(QString());
    QTest::qWait(0);
    QApplication::sendEvent(label, &enter);
    QVERIFY(!label->movie());
}

void TestLabels::loadingFrameIsBuiltLikeItsForm()
{
    LoadingFrame frame;
    QCOMPARE(frame.objectName(), QStringLiteral("LoadingFrame"));
    QCOMPARE(frame.size(), QSize(461, 74));
    QCOMPARE(frame.lineWidth(), 0);
    QCOMPARE(frame.windowTitle(), QStringLiteral("LoadingFrame"));
    auto* layout = qobject_cast<QHBoxLayout*>(frame.layout());
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(layout->count(), 4);
    auto* icon = frame.findChild<QLabel*>(QStringLiteral("iconLabel"));
    QVERIFY(icon);
    QCOMPARE(layout->itemAt(1)->widget(), icon);
    QCOMPARE(icon->minimumSize(), QSize(30, 30));
    QCOMPARE(icon->maximumSize(), QSize(30, 30));
    QVERIFY(icon->hasScaledContents());
    QVERIFY(icon->movie());
    QCOMPARE(frame.text(), QStringLiteral("text"));

    frame.setText(QStringLiteral("Loading, please wait..."));
    QCOMPARE(frame.text(), QStringLiteral("Loading, please wait..."));
    QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("textLabel"))->text(),
             QStringLiteral("Loading, please wait..."));
}

void TestLabels::loadingFrameTakesItsLookFromItsStyleSheet()
{
    QWidget view;
    view.setStyleSheet(QStringLiteral("QWidget#view { background-color: white; }"));
    view.setObjectName(QStringLiteral("view"));
    view.resize(500, 100);
    auto* frame = new LoadingFrame(&view);
    view.show();
    const QImage drawn = render(view);
    QCOMPARE(drawn.pixelColor(40, 37), QColor(0x53, 0x53, 0x53));
    // The corner lies outside the 8 px radius.
    QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(frame->geometry().topLeft(), QPoint(0, 0));
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
