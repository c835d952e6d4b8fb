// Every window a user can open reads on screen, in each of its sections: the text of every
// visible label, check box, radio button, button, group title and text box stands out from the
// ground painted behind it (4.5:1; 3:1 for large text, for links and for the call-to-action buttons
// named below; disabled texts may be dim), a colour a rich text gives some of its words reads as well,
// and every check box and radio button draws an indicator that can be seen.

#include "tests/support/contrast.h"
#include "tests/support/windowwalker.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const double kReadable = 4.5;
const double kLarge = 3.0;
const double kIndicatorSeen = 3.0;

// The link colours the program's pages are given; a link reads at 3:1, as a large title does.
bool linkInk(const QColor& ink)
{
    return ink == QColor(0x3b, 0x96, 0xec) || ink == QColor(0x3c, 0x82, 0xff);
}

// The call-to-action buttons, white on the program's accent colours: their face is their sign.
bool accentButton(const QWidget* widget)
{
    static const QSet<QString> names{"startMakingButton", "startExtractButton", "startCutButton",
                                     "startConvertButton", "startButton", "exportToEditorButton",
                                     "clickViewButton", "exportButton", "allDubbingPushButton",
                                     "WatermarkDialog/okButton"};
    return qobject_cast<const QPushButton*>(widget)
           && (names.contains(widget->objectName())
               || names.contains(QStringLiteral("%1/%2").arg(QLatin1String(widget->window()->metaObject()->className()),
                                                            widget->objectName())));
}

bool largeText(const QWidget* widget)
{
    const QFontInfo font(widget->font());
    return font.pixelSize() >= 24 || (font.bold() && font.pixelSize() >= 19);
}

QString describe(const QWidget* widget, const QString& text)
{
    const QString shown = text.size() > 30 ? text.left(30) + QStringLiteral("...") : text;
    return QStringLiteral("%1 \"%2\" \"%3\"")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), shown);
}

// The part of `widget` the window shows, in the window's coordinates.
QRect shownArea(const QWidget* top, const QWidget* widget)
{
    const QRect visible = widget->visibleRegion().boundingRect();
    return visible.isEmpty() ? QRect() : visible.translated(widget->mapTo(top, QPoint()));
}

QString textText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->pixmap(Qt::ReturnByValue).isNull() && !label->movie() ? label->text() : QString();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        auto* tool = qobject_cast<const QToolButton*>(button);
        return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : button->text();
    }
    return {};
}

int textWidth(const QAbstractButton* button)
{
    return button->fontMetrics().horizontalAdvance(button->text());
}

// A button's sheet may give its default or checked state another text colour than the palette
// says: what its face shows inside the frame, right of any icon, is measured too.
double paintedInk(const QImage& picture, const QRect& area, const QWidget* widget, const QColor& ground)
{
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (!button)
        return 1;
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 2;
    const QRect face = area.adjusted(4, 4, -4, -4);
    return strongestInk(picture, face.adjusted((face.width() - textWidth(button)) / 2 + iconWidth, 0, 0, 0), ground);
}

// The colours a rich text sets inline on some of its words (color: in a style, or a font's color).
QList<QColor> inlineColours(const QString& text)
{
    static const QRegularExpression colour(
        QStringLiteral("(?:color\\s*:\\s*|<font[^>]*\\bcolor\\s*=\\s*[\"']?)(#[0-9a-fA-F]{3,8}|[a-zA-Z]+)"));
    QList<QColor> found;
    if (!Qt::mightBeRichText(text))
        return found;
    for (auto match = colour.globalMatch(text); match.hasNext();) {
        const QColor named(match.next().captured(1));
        if (named.isValid() && !found.contains(named))
            found << named;
    }
    return found;
}

QString textFault(const QImage& picture, const QWidget* top, const QWidget* widget)
{
    const QString text = textText(widget);
    const QRect area = shownArea(top, widget);
    if (text.trimmed().isEmpty() || area.isEmpty() || !widget->isEnabled())
        return {};
    const QString described = describe(widget, text);
    const QColor ink = widget->palette().color(widget->foregroundRole());
    const QColor ground = mostShown(picture, area);
    const bool lenient = largeText(widget) || accentButton(widget);
    QString fault;
    for (const QColor& colour : QList<QColor>{ink} + inlineColours(text)) {
        const double ratio = colour == ink ? std::max(contrastRatio(ink, ground), paintedInk(picture, area, widget, ground))
                                           : contrastRatio(colour, ground);
        if (ratio < (lenient || linkInk(colour) ? kLarge : kReadable) && fault.isEmpty())
            fault = described
                    + QStringLiteral(": %1 on %2, contrast %3").arg(colour.name(), ground.name()).arg(ratio, 0, 'f', 2);
    }
    return fault;
}

// What a user types into a box reads on the box's own ground.
QString inputFault(const QImage& picture, const QWidget* top, const QWidget* box)
{
    const QRect area = shownArea(top, box);
    if (area.isEmpty() || !box->isEnabled())
        return {};
    const QColor ink = box->palette().color(QPalette::Text);
    const QColor ground = mostShown(picture, area);
    const double ratio = contrastRatio(ink, ground);
    if (ratio >= kReadable)
        return {};
    return describe(box, QString())
        + QStringLiteral(": typed %1 on %2, contrast %3").arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2);
}

// A group's title is painted by the style from its own rule: its pixels are measured.
QString titleFault(const QImage& picture, const QWidget* top, const QGroupBox* group)
{
    if (group->title().isEmpty() || !group->isEnabled() || shownArea(top, group).isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title = group->style()
                            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
                            .translated(group->mapTo(top, QPoint()));
    const QColor ground = mostShown(picture, title);
    const double ratio = strongestInk(picture, title, ground);
    if (ratio >= (largeText(group) ? kLarge : kReadable))
        return {};
    return describe(group, group->title())
        + QStringLiteral(": title on %1, contrast %2").arg(ground.name()).arg(ratio, 0, 'f', 2);
}

QString indicatorFault(const QImage& picture, const QWidget* top, const QAbstractButton* button)
{
    const bool radio = qobject_cast<const QRadioButton*>(button);
    const QRect area = shownArea(top, button);
    if (area.isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect indicator =
        button->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                             &option, button)
            .translated(button->mapTo(top, QPoint()));
    const QColor ground = mostShown(picture, area, indicator);
    const double ratio = strongestInk(picture, indicator & area, ground);
    if (ratio >= kIndicatorSeen)
        return {};
    return describe(button, button->text())
        + QStringLiteral(": indicator on %1, contrast %2").arg(ground.name()).arg(ratio, 0, 'f', 2);
}

// With ZORVUE_SHOT_DIR set, every section looked at is also saved there as a picture.
void keepShot(const QImage& picture, const QString& window)
{
    const QString folder = qEnvironmentVariable("ZORVUE_SHOT_DIR");
    if (folder.isEmpty())
        return;
    static QHash<QString, int> sections;
    picture.save(QStringLiteral("%1/%2-%3.png").arg(folder, window).arg(sections[window]++, 2, 10, QLatin1Char('0')));
}

void collectFaults(QWidget* top, const QString& name, QStringList* faults)
{
    // A focused button is painted in its focus colours, which no palette tells; the state a
    // window shows most of the time is measured.
    if (QWidget* focused = top->focusWidget())
        focused->clearFocus();
    const QImage picture = top->grab().toImage();
    keepShot(picture, name);
    const auto add = [faults](const QString& fault) {
        if (!fault.isEmpty() && !faults->contains(fault))
            faults->append(fault);
    };
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top) || widget->window() != top)
            continue;
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(titleFault(picture, top, group));
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
            add(textFault(picture, top, widget));
        else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
                 || qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))
            add(inputFault(picture, top, widget));
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            add(indicatorFault(picture, top, static_cast<QAbstractButton*>(widget)));
    }
}

} // namespace

class TestReadable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsAndIndicatorsRead_data();
    void textsAndIndicatorsRead();
};

void TestReadable::initTestCase()
{
    if (!prepareWindowWalk())
        QSKIP("The windows are shown on an X server (run under xvfb-run).");
}

void TestReadable::textsAndIndicatorsRead_data()
{
    addWalkedWindowRows();
}

void TestReadable::textsAndIndicatorsRead()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window(walkedWindows().at(index).make());
    const QString name = QString::fromLatin1(walkedWindows().at(index).name).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (qobject_cast<MainWindow*>(window.get()))
        window->resize(1920, 1080);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QStringList faults;
    walkSections(window.get(), [&] { collectFaults(window.get(), name, &faults); });
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 unreadable").arg(faults.size())));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestReadable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_readable.moc"
