// The slider style that jumps on any button, and leaves the style it wraps as it found it.

#include "widgets/slidertrackerstyle.h"

#include <QPointer>
#include <QStyleFactory>
#include <QTest>

// Checks a slider style that answers one hint itself and hands the others tested to a base style.
// The tests wrap styles with and without an owner, because the wrapper must not take over a base
// that already has a parent.
class TestSliderTrackerStyle : public QObject {
    Q_OBJECT

private slots:
    void everyButtonSetsAbsolutely();
    void otherHintsComeFromTheBase();
    void wrappedStyleKeepsItsOwnerAndProxy();
    void sameKindBehindAProxy();
};

void TestSliderTrackerStyle::everyButtonSetsAbsolutely()
{
    SliderTrackerStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(style.styleHint(QStyle::SH_Slider_AbsoluteSetButtons),
             int(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

void TestSliderTrackerStyle::otherHintsComeFromTheBase()
{
    QObject owner;
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    base->setParent(&owner);
    // The base stays with its owner, so it can still be asked directly for comparison. The wrapper
    // is declared last and is destroyed first, before the owner deletes the base.
    SliderTrackerStyle style(base);
    for (const QStyle::StyleHint hint : {QStyle::SH_Slider_PageSetButtons,
                                         QStyle::SH_Slider_SnapToValue, QStyle::SH_ScrollBar_Transient})
        QCOMPARE(style.styleHint(hint), base->styleHint(hint));
}

void TestSliderTrackerStyle::wrappedStyleKeepsItsOwnerAndProxy()
{
    QObject owner;
    // A QPointer turns null when its object is deleted, which is how the check after the delete
    // notices whether the base survived its wrapper.
    QPointer<QStyle> base = QStyleFactory::create(QStringLiteral("Fusion"));
    base->setParent(&owner);
    auto* style = new SliderTrackerStyle(base);
    QCOMPARE(base->parent(), &owner);
    QCOMPARE(base->proxy(), base.data());
    delete style;
    QVERIFY(base);
    QCOMPARE(base->proxy(), base.data());
}

void TestSliderTrackerStyle::sameKindBehindAProxy()
{
    QProxyStyle application(QStyleFactory::create(QStringLiteral("Windows")));
    SliderTrackerStyle style(&application);
    QVERIFY(style.baseStyle());
    // Given a proxy style, the wrapper ends up with a base of the same name as the proxy's own
    // base, but a different object.
    QCOMPARE(style.baseStyle()->objectName(), application.baseStyle()->objectName());
    QVERIFY(style.baseStyle() != application.baseStyle());
}

QTEST_MAIN(TestSliderTrackerStyle)
#include "tst_slidertrackerstyle.moc"
