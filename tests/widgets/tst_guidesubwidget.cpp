// The guide card's geometry, its link row, and the number each click on it sends.

#include "widgets/guidesubwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Checks a guide card made of a picture, a title, a description and a row of up to two links. The
// tests fill it through its setters, find the inner widgets by object name and click them, and
// every click ends in the one signal openLink, whose number openedLink() reads back. Other tests
// measure geometry or grab the card as an image to see where text is really painted. Long
// descriptions get the most attention: they must be cut to fit above the link row without losing
// their anchors. Visibility, painting and resizing are checked on a shown card.
class TestGuideSubWidget : public QObject {
    Q_OBJECT

private slots:
    void newCardShowsPlaceholdersAndOpensZero();
    void pictureAndTitleOpenTheMainLink();
    void linkRowFollowsTheLinks();
    void anchorsOpenTheirNumber_data();
    void anchorsOpenTheirNumber();
    void describeIsWrappedAsRichText();
    void describeKeepsLineBreaks();
    void longDescribeEndsAboveTheLinkRow_data();
    void longDescribeEndsAboveTheLinkRow();
    void longDescribeKeepsEveryAnchor_data();
    void longDescribeKeepsEveryAnchor();
    void shortDescribeStaysWhole();
    void resizePlacesPictureAndPanel_data();
    void resizePlacesPictureAndPanel();
    void sizeQueries();
    void styleSheetIsApplied();

private:
    // Looks a child up by both type and object name, so the names in the tests must match those
    // the card sets. The result is null if either differs, and the callers use it without a check.
    template <typename T>
    static T* part(GuideSubWidget& card, const char* name)
    {
        return card.findChild<T*>(QLatin1String(name));
    }
    static int openedLink(const QSignalSpy& spy);
    static QList<int> inkRows(const QImage& image, const QRect& area);
};

// Returns the number of the latest emission, so earlier clicks on the same spy do not matter. With
// no emission it gives -1, which differs from the 0 that a card without a link sends.
int TestGuideSubWidget::openedLink(const QSignalSpy& spy)
{
    return spy.isEmpty() ? -1 : spy.last().first().value<GuideSubLinkType>();
}

// Before any setter is called, the card shows its placeholder texts and hides the link row, yet a
// click on the picture still emits, with 0.
void TestGuideSubWidget::newCardShowsPlaceholdersAndOpensZero()
{
    GuideSubWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(part<QLabel>(card, "titleLabel")->text(), QStringLiteral("[Title]"));
    QCOMPARE(part<QLabel>(card, "describeLabel")->text(), QStringLiteral("[Describe]"));
    QVERIFY(part<QWidget>(card, "frame_2")->isHidden());
    QVERIFY(part<QPushButton>(card, "link1Button")->isHidden());
    QVERIFY(part<QPushButton>(card, "link2Button")->isHidden());
    QSignalSpy opened(&card, &GuideSubWidget::openLink);
    QTest::mouseClick(part<QLabel>(card, "imgLabel"), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(openedLink(opened), 0);
}

// Picture and title share the number given to setImage(), and a second call replaces it. A picture
// path that does not exist or is empty does not keep the link from being set.
void TestGuideSubWidget::pictureAndTitleOpenTheMainLink()
{
    GuideSubWidget card;
    card.setImage(QStringLiteral(":/no/such/picture.jpg"), QString(), GuideAiTranslate);
    QSignalSpy opened(&card, &GuideSubWidget::openLink);
    QTest::mouseClick(part<QLabel>(card, "imgLabel"), Qt::LeftButton);
    QCOMPARE(openedLink(opened), int(GuideAiTranslate));
    card.setImage(QString(), QString(), GuideSmartDubbing);
    QTest::mouseClick(part<QLabel>(card, "titleLabel"), Qt::LeftButton);
    QCOMPARE(openedLink(opened), int(GuideSmartDubbing));
    QCOMPARE(opened.count(), 2);
}

// The row is visible as long as at least one of its links is set, and GuideNone takes a link away.
// Each step changes one link and checks the row along with the buttons.
void TestGuideSubWidget::linkRowFollowsTheLinks()
{
    GuideSubWidget card;
    card.show();
    // isVisible() is true only if all parents are shown too, so the card has to be on screen
    // before the row can be checked this way.
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* row = part<QWidget>(card, "frame_2");
    auto* link1 = part<QPushButton>(card, "link1Button");
    auto* link2 = part<QPushButton>(card, "link2Button");
    QSignalSpy opened(&card, &GuideSubWidget::openLink);

    card.setLink1(QStringLiteral("Related tutorials"), GuideAiNotice);
    QVERIFY(row->isVisible());
    // The card adds the ">>" itself; the caller passes the plain text.
    QCOMPARE(link1->text(), QStringLiteral("Related tutorials>>"));
    QTest::mouseClick(link1, Qt::LeftButton);
    QCOMPARE(openedLink(opened), 12);

    card.setLink1(QStringLiteral("Related tutorials"), GuideNone);
    QVERIFY(link1->isHidden());
    QVERIFY(row->isHidden());

    card.setLink2(QStringLiteral("Usage"), GuideRecharge);
    QVERIFY(row->isVisible());
    QVERIFY(link1->isHidden());
    QVERIFY(link2->isVisible());
    QTest::mouseClick(link2, Qt::LeftButton);
    QCOMPARE(openedLink(opened), int(GuideRecharge));

    // Sets and removes the first link while the second is still there, so removing one must not
    // hide the row the other needs.
    card.setLink1(QStringLiteral("Again"), GuideAiGrabTutorial);
    card.setLink1(QStringLiteral("Again"), GuideNone);
    QVERIFY(row->isVisible());
}

// The number after the hash is what gets sent. Text that is no number, or nothing after the hash,
// gives 0, and the signal is still emitted.
void TestGuideSubWidget::anchorsOpenTheirNumber_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("link");
    QTest::newRow("number") << QStringLiteral("#21") << 21;
    QTest::newRow("not a number") << QStringLiteral("#all") << 0;
    QTest::newRow("lone hash") << QStringLiteral("#") << 0;
}

void TestGuideSubWidget::anchorsOpenTheirNumber()
{
    QFETCH(QString, anchor);
    QFETCH(int, link);
    GuideSubWidget card;
    card.resize(400, 465);
    card.setDescribe(QStringLiteral("<a href='%1'>View all</a>").arg(anchor));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* describe = part<QLabel>(card, "describeLabel");
    QSignalSpy opened(&card, &GuideSubWidget::openLink);
    // The anchor text starts at the label's left edge, so a point as far in as "Vi" is wide lies
    // within "View all". A y of 10 is the middle of the first line, which is 20 px high.
    const QPoint onLink(describe->fontMetrics().horizontalAdvance(QStringLiteral("Vi")), 10);
    QTest::mouseClick(describe, Qt::LeftButton, Qt::NoModifier, onLink);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(openedLink(opened), link);
}

// The card puts the text into a paragraph with a fixed line height and leaves its markup alone.
// The label stays at AutoText, which recognizes the result as rich text by its tags.
void TestGuideSubWidget::describeIsWrappedAsRichText()
{
    GuideSubWidget card;
    card.setDescribe(QStringLiteral("Subtitles <b>fast</b>"));
    auto* describe = part<QLabel>(card, "describeLabel");
    QCOMPARE(describe->text(),
             QStringLiteral("<p style='line-height:20px; width:100%;'>Subtitles <b>fast</b></p>"));
    QCOMPARE(describe->textFormat(), Qt::AutoText);
}

// HTML treats a line break in the source as a space, so each one has to become a <br> to show.
void TestGuideSubWidget::describeKeepsLineBreaks()
{
    GuideSubWidget card;
    card.setDescribe(QStringLiteral("First line\nSecond line"));
    QCOMPARE(part<QLabel>(card, "describeLabel")->text(),
             QStringLiteral("<p style='line-height:20px; width:100%;'>First line<br>Second line</p>"));
}

// Rows of `area` that hold any pixel other than the panel's background.
QList<int> TestGuideSubWidget::inkRows(const QImage& image, const QRect& area)
{
    // rgb() gives a fully opaque colour, and so does pixel() on the RGB32 image the caller passes,
    // so the two can be compared directly.
    const QRgb background = QColor(QStringLiteral("#3d3d3d")).rgb();
    QList<int> rows;
    // bottom() and right() are the last row and column inside the rectangle, hence <= in both
    // loops. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                rows << y;
                // One differing pixel is enough, so each row is listed once, and the list comes
                // out sorted from top to bottom.
                break;
            }
        }
    }
    return rows;
}

// The card's width changes where the text wraps and how high the card is, so the whole-lines rule
// is tried at two widths.
void TestGuideSubWidget::longDescribeEndsAboveTheLinkRow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("minimum width") << 400;
    QTest::newRow("wider card") << 457;
}

// A description longer than the panel shows whole lines only, and no text pixel reaches the
// rows the link row paints.
void TestGuideSubWidget::longDescribeEndsAboveTheLinkRow()
{
    QFETCH(int, width);
    GuideSubWidget card;
    QString text;
    // Nine lines at 20 px need 180 px even if none of them wraps, more than a 378 px card has left
    // under a 225 px picture.
    for (int line = 1; line <= 9; ++line)
        text += QStringLiteral("Line %1 of a description that runs longer than the panel\n").arg(line);
    card.setDescribe(text);
    card.setLink1(QStringLiteral("Related tutorials"), GuideAiNotice);
    card.resize(width, card.cardHeightForWidth(width));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QImage image = card.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Equal sizes mean one image pixel for each widget pixel, so widget coordinates can be used to
    // index the image below.
    QCOMPARE(image.size(), card.size());

    auto* describe = part<QLabel>(card, "describeLabel");
    auto* row = part<QWidget>(card, "frame_2");
    // The label sits inside other widgets, so its corner is translated to the card's coordinates,
    // the ones the image uses.
    const QRect describeArea(describe->mapTo(&card, QPoint()), describe->size());
    const QRect rowArea(row->mapTo(&card, QPoint()), row->size());
    const QList<int> textRows = inkRows(image, describeArea);
    const QList<int> linkRows = inkRows(image, rowArea);
    QVERIFY(!textRows.isEmpty());
    QVERIFY(!linkRows.isEmpty());
    QVERIFY2(textRows.last() < linkRows.first(),
             qPrintable(QStringLiteral("text to row %1, links from row %2")
                            .arg(textRows.last()).arg(linkRows.first())));
    // Integer division drops the part of a line at the bottom: a label 95 px high gives 95 / 20 *
    // 20 = 80. Any ink from that row on would belong to a line cut through the middle.
    const int wholeLinesEnd = describeArea.top() + describeArea.height() / 20 * 20;
    QVERIFY2(textRows.last() < wholeLinesEnd,
             qPrintable(QStringLiteral("text to row %1, whole lines end at %2")
                            .arg(textRows.last()).arg(wholeLinesEnd)));
    // At least two whole lines show.
    QVERIFY(textRows.last() >= describeArea.top() + 20);
}

// The rows vary where the anchors stand: at the end of two lines, in the first line with a long
// one after it, and at the end of one long line that has to be shortened in front of its anchor.
void TestGuideSubWidget::longDescribeKeepsEveryAnchor_data()
{
    const QString anchor = QStringLiteral("<a style='color:#3b96ec' href=\"#%1\">View all</a>");
    const QString intro = QStringLiteral(
        "Extract voice from audio and video to generate subtitles and translate them into new "
        "subtitles");
    const QString sources = QStringLiteral(
        "Video source language : 72 languages, including Chinese, English, Japanese,and Korean, "
        "with over 110 accents.");
    const QString targets = QStringLiteral(
        "Target translation language : More than 140 languages, including Chinese, English, "
        "Japanese,and Korean.");
    QTest::addColumn<QString>("describe");
    QTest::addColumn<QList<int>>("anchors");
    QTest::addColumn<int>("width");
    const QString two = intro + '\n' + sources + anchor.arg(19) + '\n' + targets + anchor.arg(20);
    QTest::newRow("two anchored lines") << two << QList<int>{19, 20} << 400;
    QTest::newRow("two anchored lines, wider card") << two << QList<int>{19, 20} << 457;
    QTest::newRow("anchored line first")
        << sources + anchor.arg(21) + '\n' + intro + ' ' + intro << QList<int>{21} << 400;
    QTest::newRow("anchor in a long single line")
        << intro + ' ' + sources + ' ' + targets + anchor.arg(23) << QList<int>{23} << 400;
}

// A description longer than the panel is shortened until it fits, and each "View all" anchor
// that ends one of its lines still shows, after an ellipsis.
void TestGuideSubWidget::longDescribeKeepsEveryAnchor()
{
    QFETCH(QString, describe);
    QFETCH(QList<int>, anchors);
    QFETCH(int, width);
    GuideSubWidget card;
    card.setDescribe(describe);
    card.setLink1(QStringLiteral("Related tutorials"), GuideAiNotice);
    card.resize(width, card.cardHeightForWidth(width));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Lets posted layout work run, so the label's text and size are settled before they are read.
    QCoreApplication::processEvents();

    auto* label = part<QLabel>(card, "describeLabel");
    const QString shown = label->text();
    // Compares the height the text needs at the label's width with the height the label has, so
    // nothing is clipped.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("needs %1, has %2")
                            .arg(label->heightForWidth(label->width()))
                            .arg(label->height())));
    // Looks for the end of the tag together with its text, since a cut inside the anchor would
    // leave a link that is broken or has no words.
    for (int anchor : anchors)
        QVERIFY2(shown.contains(QStringLiteral("href=\"#%1\">View all</a>").arg(anchor)),
                 qPrintable(shown));
    // The ellipsis proves that the text was really shortened; without it the row would not test
    // the cutting at all.
    QVERIFY(shown.contains(QChar(0x2026)));
    // The text has to give way, not the card: shortening must leave the size as it was set.
    QCOMPARE(card.size(), QSize(width, card.cardHeightForWidth(width)));
    QVERIFY(part<QWidget>(card, "frame_2")->isVisible());

    // Clicking the last anchor still opens its number.
    QSignalSpy opened(&card, &GuideSubWidget::openLink);
    // Emits the label's signal directly, because where the anchor is painted depends on font and
    // wrapping, so no fixed click point would do.
    emit label->linkActivated(QStringLiteral("#%1").arg(anchors.last()));
    QCOMPARE(openedLink(opened), anchors.last());
}

// The counterpart to the long texts: a description that fits keeps its full markup and gets no
// ellipsis.
void TestGuideSubWidget::shortDescribeStaysWhole()
{
    GuideSubWidget card;
    card.setDescribe(QStringLiteral("First line\nSecond <b>line</b>"));
    card.resize(400, card.cardHeightForWidth(400));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(part<QLabel>(card, "describeLabel")->text(),
             QStringLiteral("<p style='line-height:20px; width:100%;'>First line<br>Second "
                            "<b>line</b></p>"));
}

// The picture is 16:9 over the full width, rounded down: 401 * 9 / 16 is 225.56 and gives 225. The
// panel takes the rest, 465 - 225 = 240 or 700 - 450 = 250.
void TestGuideSubWidget::resizePlacesPictureAndPanel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("panel");
    QTest::newRow("400") << QSize(400, 465) << QRect(0, 0, 400, 225) << QRect(0, 225, 400, 240);
    QTest::newRow("401") << QSize(401, 465) << QRect(0, 0, 401, 225) << QRect(0, 225, 401, 240);
    QTest::newRow("800") << QSize(800, 700) << QRect(0, 0, 800, 450) << QRect(0, 450, 800, 250);
}

void TestGuideSubWidget::resizePlacesPictureAndPanel()
{
    QFETCH(QSize, size);
    QFETCH(QRect, picture);
    QFETCH(QRect, panel);
    GuideSubWidget card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Resizes after showing, because a hidden widget gets its resize event only when it is shown,
    // and the parts would not have moved yet.
    card.resize(size);
    QCOMPARE(card.size(), size);
    QCOMPARE(part<QWidget>(card, "imgLabel")->geometry(), picture);
    QCOMPARE(part<QWidget>(card, "frame")->geometry(), panel);
}

// The suggested height is 378 for both 400 and 401, as one more pixel of width does not make the
// picture a full pixel higher. A new card is 465 high, so the suggestion takes effect only when a
// caller resizes to it.
void TestGuideSubWidget::sizeQueries()
{
    GuideSubWidget card;
    QCOMPARE(card.minimumCardWidth(), 400);
    QCOMPARE(card.cardHeightForWidth(400), 378);
    QCOMPARE(card.cardHeightForWidth(401), 378);
    QCOMPARE(card.size(), QSize(400, 465));
    // A fixed policy keeps layouts from stretching the card, so its width stays in the hands of
    // whoever places it.
    QCOMPARE(card.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void TestGuideSubWidget::styleSheetIsApplied()
{
    GuideSubWidget card;
    QVERIFY(card.styleSheet().contains(QStringLiteral("#3b96ec")));
    // Style sheet colours and fonts reach a child's palette and font when it is polished, which
    // happens at the latest when it is shown.
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* title = part<QLabel>(card, "titleLabel");
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(QStringLiteral("#f5f5f5")));
    QCOMPARE(title->font().pixelSize(), 18);
}

QTEST_MAIN(TestGuideSubWidget)
#include "tst_guidesubwidget.moc"
