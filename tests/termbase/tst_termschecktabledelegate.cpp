// The result table's painting: the term's span filled by how it was found, edited rows grey.

#include "Frames/termbase/termschecktabledelegate.h"
#include "Frames/termbase/termscheckwidget.h"
#include "formats/highlighthelper.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Makes the highlight value that the tests store under ConditionRole. The exact flag sets two
// fields together: condition("Apple", true) is case sensitive with type 2, condition("Apple",
// false) ignores case with type 3.
QVariant condition(const QString& keyword, bool exact)
{
    HighlightHelper::HighlightCondition made;
    made.keywords = QStringList{keyword};
    made.wholeWord = true;
    made.caseSensitive = exact;
    made.type = exact ? 2 : 3;
    return QVariant::fromValue(made);
}

// Collects the distinct colours of the image. The alpha byte is forced to 0xff because
// QColor::rgb() returns opaque values, and a pixel with another alpha would not compare equal to
// them.
QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y) | 0xff000000);
    return found;
}

// The cell as the delegate paints it over a black ground, 400 pixels wide.
QImage paintedCell(const TermsCheckTableDelegate& delegate, const QTableView& view,
                   const QModelIndex& index, int height)
{
    // The option's rectangle is taken from this image, so the delegate gets the whole picture as
    // its cell.
    QImage image(400, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.widget = &view;
    option.font = view.font();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    delegate.paint(&painter, option, index);
    // Painting ends before the image is returned, so no painter is still active on it when it
    // leaves the function.
    painter.end();
    return image;
}

// Counts exact matches only, with alpha ignored on both sides. Blended pixels at the edge of a
// glyph or a fill do not count.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000) == (colour | 0xff000000);
    return count;
}

} // namespace

// The tests call the delegate's paint directly on a one-cell model and judge the result by its
// colours. The view is not shown; it only supplies the widget and the font.
class TestTermsCheckTableDelegate : public QObject {
    Q_OBJECT

private slots:
    void fillsTheTermSpan_data();
    void fillsTheTermSpan();
    void editedTextIsGrey();
};

void TestTermsCheckTableDelegate::fillsTheTermSpan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("highlight");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("absent");

    // Each row names the fill it expects and, as the absent colour, the fill of the other kind of
    // match.
    QTest::newRow("exact match") << "an Apple here" << condition("Apple", true) << "#fbac38"
                                 << "#1cb0bf";
    QTest::newRow("case-insensitive match") << "an apple here" << condition("Apple", false)
                                            << "#1cb0bf" << "#fbac38";
    // The keyword stands after a line break, so its span has to be found on the second painted
    // line.
    QTest::newRow("second text line") << "first\r\nan Apple" << condition("Apple", true)
                                      << "#fbac38" << "#1cb0bf";
}

void TestTermsCheckTableDelegate::fillsTheTermSpan()
{
    QFETCH(QString, text);
    QFETCH(QVariant, highlight);
    QFETCH(QString, fill);
    QFETCH(QString, absent);

    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    TermsCheckTableDelegate delegate;
    model.setData(model.index(0, 0), text);
    model.setData(model.index(0, 0), highlight, TermsCheckWidget::ConditionRole);
    model.setData(model.index(0, 0), 0, TermsCheckWidget::EditFlagRole);

    const QImage image = paintedCell(delegate, view, model.index(0, 0), 60);

    // A lower bound rather than an exact count, since the size of the span depends on the font and
    // the glyphs cover part of the fill.
    QVERIFY(pixelsOf(image, QColor(fill).rgb()) > 50);
    QCOMPARE(pixelsOf(image, QColor(absent).rgb()), 0);
    QVERIFY(colours(image).contains(QColor("#dddddd").rgb()));
}

void TestTermsCheckTableDelegate::editedTextIsGrey()
{
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    TermsCheckTableDelegate delegate;
    model.setData(model.index(0, 0), QStringLiteral("some plain words"));
    model.setData(model.index(0, 0), 1, TermsCheckWidget::EditFlagRole);

    const QImage image = paintedCell(delegate, view, model.index(0, 0), 40);

    const QSet<QRgb> painted = colours(image);
    QVERIFY(painted.contains(QColor("#989898").rgb()));
    // Finding the grey alone would also pass if only some of the words were grey, so the colour of
    // unedited text must be absent.
    QVERIFY(!painted.contains(QColor("#dddddd").rgb()));
}

QTEST_MAIN(TestTermsCheckTableDelegate)
#include "tst_termschecktabledelegate.moc"
